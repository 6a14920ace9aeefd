#!/usr/bin/env python3
"""Draws fuite.png, the quick help's picture of leakage, and prints it as the RTF picture group.

Recipe (Python 3 and ImageMagick's convert, nothing else):
    python3 docs/help-pictures/fuite.py src/app/resources/aide/fuite.png > /tmp/fuite.rtf
The PNG goes beside aideR.html; the printed group ({\\pict\\pngblip ...}) replaces the one in
aideR.rtf, so that both helps show the same picture.

What it shows: 256 samples of a strong cosine (1 V) that falls half-way between two points of the
spectrum and of a weak one (1 mV, -60 dB) 15.5 points away, through each analysis window, in dBV,
each spectrum divided by its window's coherent gain as the program does. Computed here by a direct
sum, independently of the program.
"""
import cmath
import math
import subprocess
import sys

N = 256
STRONG = (1.0, 40.5)   # volts, position in points
WEAK = (0.001, 56.0)
FIRST, LAST = 24, 72   # points drawn
FLOOR = -120.0         # dBV at the bottom of the chart

WINDOWS = [
    # name, terms a_m of w[n] = sum (-1)^m a_m cos(2 pi m n / N), colour, dash
    ("rectangulaire", [1.0], "#c00000", ""),
    ("Hann", [0.5, 0.5], "#1f4e79", "stroke-dasharray 6 3"),
    ("à sommet plat", [0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368], "#2e7d32",
     "stroke-dasharray 2 2"),
]


def weight(terms, n):
    return sum((-1) ** m * a * math.cos(2 * math.pi * m * n / N) for m, a in enumerate(terms))


def spectrum(terms):
    samples = [weight(terms, n) * sum(a * math.cos(2 * math.pi * b * n / N) for a, b in (STRONG, WEAK))
               for n in range(N)]
    gain = terms[0]
    levels = []
    for k in range(FIRST, LAST + 1):
        x = sum(s * cmath.exp(-2j * math.pi * k * n / N) for n, s in enumerate(samples))
        volts = abs(x) / (N / 2) / gain
        levels.append(max(FLOOR, 20 * math.log10(volts)) if volts > 0 else FLOOR)
    return levels


WIDTH, HEIGHT = 760, 360
LEFT, RIGHT, TOP, BOTTOM = 70, 740, 52, 300


def px(k):
    return LEFT + (k - FIRST) / (LAST - FIRST) * (RIGHT - LEFT)


def py(db):
    return TOP + (0.0 - db) / (0.0 - FLOOR) * (BOTTOM - TOP)


def text(x, y, words, size=13, colour="black", anchor="text-anchor start"):
    words = words.replace("'", "\\'")
    return f"fill {colour} stroke none font-size {size} {anchor} text {x:.0f},{y:.0f} '{words}'"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "fuite.png"
    mvg = ["font DejaVu-Sans", "stroke-antialias 1", "text-antialias 1"]
    # Grid and axes.
    for db in range(0, int(FLOOR) - 1, -20):
        mvg.append(f"stroke #d0d0d0 stroke-width 1 fill none line {LEFT},{py(db):.1f} {RIGHT},{py(db):.1f}")
        mvg.append(text(LEFT - 8, py(db) + 4, f"{db}".replace("-", "−"), 12, "#404040", "text-anchor end"))
    for k in range(FIRST, LAST + 1, 8):
        mvg.append(f"stroke #d0d0d0 stroke-width 1 fill none line {px(k):.1f},{TOP} {px(k):.1f},{BOTTOM}")
        mvg.append(text(px(k), BOTTOM + 18, str(k), 12, "#404040", "text-anchor middle"))
    mvg.append(f"stroke #404040 stroke-width 1 fill none rectangle {LEFT},{TOP} {RIGHT},{BOTTOM}")
    mvg.append(text((LEFT + RIGHT) / 2, BOTTOM + 40, "point du spectre", 13, "#202020", "text-anchor middle"))
    mvg.append(text(LEFT - 8, TOP - 10, "dBV", 13, "#202020", "text-anchor end"))
    mvg.append(text(LEFT, 22, "Raie forte de 1 V entre deux points, raie faible de 1 mV (−60 dB) 15,5 points plus loin",
                    14, "#202020"))
    # One spectrum per window: lines between points, a dot on each point.
    legend_y = TOP + 20
    for name, terms, colour, dash in WINDOWS:
        levels = spectrum(terms)
        points = " ".join(f"{px(k):.1f},{py(db):.1f}" for k, db in zip(range(FIRST, LAST + 1), levels))
        mvg.append(f"push graphic-context stroke {colour} stroke-width 2 fill none {dash} polyline {points} pop graphic-context")
        for k, db in zip(range(FIRST, LAST + 1), levels):
            mvg.append(f"stroke none fill {colour} circle {px(k):.1f},{py(db):.1f} {px(k) + 2.2:.1f},{py(db):.1f}")
        mvg.append(f"push graphic-context stroke {colour} stroke-width 2 fill none {dash} "
                   f"line {RIGHT - 190},{legend_y - 4} {RIGHT - 160},{legend_y - 4} pop graphic-context")
        mvg.append(text(RIGHT - 152, legend_y, name, 13, colour))
        legend_y += 20
    # What to look at.
    mvg.append(text(px(WEAK[1]) + 6, py(-60) - 26, "la raie faible", 12, "#202020"))
    mvg.append(f"stroke #202020 stroke-width 1 fill none line {px(WEAK[1]) + 30:.1f},{py(-60) - 22:.1f} "
               f"{px(WEAK[1]):.1f},{py(-60) - 4:.1f}")
    mvg.append(text(px(FIRST) + 8, py(-46), "fuite de la raie forte", 12, "#c00000"))
    # The drawing goes as one argument: ImageMagick's usual security policy refuses "@file".
    # Twelve colours without dithering: a third of the bytes of a full-colour PNG, so that the help
    # stays small enough to be read at once when it opens.
    subprocess.run(["convert", "-size", f"{WIDTH}x{HEIGHT}", "xc:white", "-draw", "\n".join(mvg),
                    "+dither", "-colors", "12", "-strip", "-define", "png:compression-level=9",
                    "-define", "png:compression-filter=0", f"PNG8:{out}"], check=True)
    with open(out, "rb") as f:
        data = f.read().hex()
    # 15 twips a pixel: the picture's own size in the help.
    print(f"{{\\pict\\pngblip\\picwgoal{WIDTH * 15}\\pichgoal{HEIGHT * 15}")
    for i in range(0, len(data), 128):
        print(data[i:i + 128])
    print("}")


if __name__ == "__main__":
    main()
