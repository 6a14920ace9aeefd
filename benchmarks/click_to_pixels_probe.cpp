// From a real click to the changed picture on the screen, measured from outside the program:
// the probe clicks through XTest and reads the watched rectangle of the root window back until
// its pixels differ from before the click. What an in-process benchmark misses (the event's way
// in, the event loop, the compositor's way out) is inside the figure.
//
//   click_to_pixels_probe --click X,Y --watch X,Y,W,H [--prepare X,Y[;X,Y...]] [--repeats N]
//
// Coordinates are the root window's. --prepare clicks the given points in turn, one before each
// measured click (left to settle for 400 ms), so that the measured click changes the picture
// every time (for example "Linéaire" and "Défaut" alternately before "Appliquer"). Prints every
// time, then the minimum, median and maximum in milliseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> numbers;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        numbers.push_back(std::stoi(part));
    return numbers;
}

std::vector<unsigned char> Grab(Display* display, const Rect& r)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), r.x, r.y, static_cast<unsigned>(r.w),
                              static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<unsigned char> bytes(image->data, image->data + static_cast<std::size_t>(image->bytes_per_line) * r.h);
    XDestroyImage(image);
    return bytes;
}

void Click(Display* display, Point p)
{
    XTestFakeMotionEvent(display, -1, p.x, p.y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

} // namespace

int main(int argc, char** argv)
{
    Point click;
    Rect watch;
    std::vector<Point> prepare;
    int repeats = 15;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--click") {
            const std::vector<int> n = Numbers(value);
            click = {n.at(0), n.at(1)};
        } else if (key == "--watch") {
            const std::vector<int> n = Numbers(value);
            watch = {n.at(0), n.at(1), n.at(2), n.at(3)};
        } else if (key == "--prepare") {
            std::stringstream in(value);
            std::string point;
            while (std::getline(in, point, ';')) {
                const std::vector<int> n = Numbers(point);
                prepare.push_back({n.at(0), n.at(1)});
            }
        } else if (key == "--repeats") {
            repeats = std::stoi(value);
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || watch.w <= 0 || watch.h <= 0) {
        std::fprintf(stderr, "usage: click_to_pixels_probe --click X,Y --watch X,Y,W,H [--prepare X,Y;...] [--repeats N]\n");
        return 2;
    }
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        if (!prepare.empty()) {
            Click(display, prepare[static_cast<std::size_t>(r) % prepare.size()]);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        const std::vector<unsigned char> before = Grab(display, watch);
        const Clock::time_point start = Clock::now();
        Click(display, click);
        double elapsed = -1.0;
        while (true) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (Grab(display, watch) != before) {
                elapsed = ms;
                break;
            }
            if (ms > 5000.0)
                break;
        }
        std::printf("%s%.1f", r == 0 ? "" : " ", elapsed);
        std::fflush(stdout);
        if (elapsed >= 0.0)
            times.push_back(elapsed);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    std::printf("\n");
    if (times.empty()) {
        std::printf("no change seen within 5 s\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("min %.1f ms  median %.1f ms  max %.1f ms  (%zu clicks)\n", times.front(), times[times.size() / 2],
                times.back(), times.size());
    XCloseDisplay(display);
    return 0;
}
