// From a sound reaching the microphone to the changed picture on the screen, measured from
// outside the program: the probe plays silence then a tone into a PulseAudio sink whose monitor
// is the program's input, records that same input itself to see when the tone arrives there, and
// reads the watched rectangle of the root window back until its pixels differ from before. What
// an in-process benchmark misses (the sound server's buffers towards the program, the refresh
// timer, the event loop, the way out to the screen) is inside the figure; the server's way
// towards any client is not, since the probe's own recording starts the clock.
//
//   sound_to_pixels_probe --sink NAME --source NAME --watch X,Y,W,H [--repeats N]
//
// Uses pacat and parec (pulseaudio-utils). Prints every time, then the minimum, median and
// maximum in milliseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Rate = 48000;
constexpr int Chunk = 96; // 2 ms

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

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

std::atomic<bool> toneOn{false};
std::atomic<bool> stop{false};
std::atomic<std::int64_t> heardAt{0}; // ns since the clock's epoch, 0 until heard

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Silence or a 1 kHz tone at half scale, as the switch says, written as fast as pacat takes it
// (its small buffer paces the writing).
void Play(FILE* out)
{
    std::vector<std::int16_t> chunk(Chunk);
    std::size_t n = 0;
    while (!stop) {
        const bool on = toneOn;
        for (auto& s : chunk) {
            s = on ? static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(n) / Rate)) : 0;
            ++n;
        }
        if (std::fwrite(chunk.data(), sizeof(std::int16_t), chunk.size(), out) != chunk.size())
            return;
        std::fflush(out);
    }
}

// Notes when the tone is first heard at the source after it was switched on.
void Listen(FILE* in)
{
    std::vector<std::int16_t> chunk(Chunk);
    while (!stop) {
        if (std::fread(chunk.data(), sizeof(std::int16_t), chunk.size(), in) != chunk.size())
            return;
        if (toneOn && heardAt == 0 &&
            std::any_of(chunk.begin(), chunk.end(), [](std::int16_t s) { return std::abs(s) > 2000; }))
            heardAt = Now();
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string sink, source;
    Rect watch;
    int repeats = 15;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--sink")
            sink = value;
        else if (key == "--source")
            source = value;
        else if (key == "--repeats")
            repeats = std::stoi(value);
        else if (key == "--watch") {
            std::stringstream text(value);
            std::string part;
            std::vector<int> n;
            while (std::getline(text, part, ','))
                n.push_back(std::stoi(part));
            watch = {n.at(0), n.at(1), n.at(2), n.at(3)};
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || sink.empty() || source.empty() || watch.w <= 0 || watch.h <= 0) {
        std::fprintf(stderr, "usage: sound_to_pixels_probe --sink NAME --source NAME --watch X,Y,W,H [--repeats N]\n");
        return 2;
    }
    const std::string format = " --raw --format=s16le --rate=48000 --channels=1 --latency-msec=4";
    FILE* out = popen(("pacat --playback -d " + sink + format).c_str(), "w");
    FILE* in = popen(("parec -d " + source + format).c_str(), "r");
    if (out == nullptr || in == nullptr) {
        std::fprintf(stderr, "pacat or parec did not start\n");
        return 2;
    }
    std::thread player(Play, out);
    std::thread listener(Listen, in);
    std::vector<double> times;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (int r = 0; r < repeats; ++r) {
        const std::vector<unsigned char> before = Grab(display, watch);
        heardAt = 0;
        toneOn = true;
        double elapsed = -1;
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(3)) {
            if (Grab(display, watch) != before) {
                const std::int64_t changed = Now();
                // Changed before the probe's own recording heard it: wait for that to start the clock.
                while (heardAt == 0 && Clock::now() - start < std::chrono::seconds(3))
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                if (heardAt != 0)
                    elapsed = static_cast<double>(changed - heardAt) / 1e6;
                break;
            }
        }
        std::printf("%s%.1f", r == 0 ? "" : " ", elapsed);
        std::fflush(stdout);
        if (heardAt != 0 && elapsed > -1000)
            times.push_back(elapsed);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        toneOn = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the spectrum and its text settle in silence
    }
    stop = true;
    pclose(out);
    pclose(in);
    player.join();
    listener.join();
    std::printf("\n");
    if (times.empty()) {
        std::printf("no change seen\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("min %.1f ms  median %.1f ms  max %.1f ms  (%zu tones)\n", times.front(), times[times.size() / 2],
                times.back(), times.size());
    XCloseDisplay(display);
    return 0;
}
