// The full 35-harmonic modulated note beside sox writing the same 35 sines for 5 seconds,
// each written to a file, taken in turn round after round so that both see the same machine.
// Prints the medians of CPU time (every thread of ours, the whole sox process) and of wall
// time, and the medians of the ratios ours/sox pair by pair. Goals: CPU <= 0.25x sox with
// both on one core, wall <= 0.15x sox on two cores.
//
//   note_vs_sox [--one-core] [--rounds N]
//
// --one-core pins this process, its threads and sox to the first processor (as taskset -c 0
// on both). Needs Debian's sox on the PATH.
#include "harmonics/note_synthesis.hpp"

#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace distorsia;

struct Cost {
    double cpu = 0.0;  // seconds, user + system
    double wall = 0.0; // seconds
};

double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

double CpuOf(const rusage& r)
{
    return Seconds(r.ru_utime) + Seconds(r.ru_stime);
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// All 35 rows at 220 Hz * k and 0.1 V, modulation 1 Hz, max/min 3.5, as the harmonic
// window's defaults with every row switched on.
HarmonicValues FullNote()
{
    HarmonicValues g;
    for (int k = 1; k <= HarmonicCount; ++k) {
        g.HarmonicFrequencies[static_cast<std::size_t>(k)] = 220.0 * k;
        g.HarmonicAmplitudes[static_cast<std::size_t>(k)] = 0.1;
    }
    g.ModulationFrequency = 1.0;
    g.ModulationMaxMin = 3.5;
    return g;
}

Cost OurNote(HarmonicGenerator& generator, const std::string& folder)
{
    rusage before{};
    rusage after{};
    getrusage(RUSAGE_SELF, &before);
    const double start = Now();
    generator.NoteFileNumber = 0; // always note 1.wav
    generator.NoteExport(folder, NoteKind::Modulated);
    const double stop = Now();
    getrusage(RUSAGE_SELF, &after);
    return {CpuOf(after) - CpuOf(before), stop - start};
}

// sox -r 44100 -c 35 -n -b 16 -c 1 out.wav synth -n 5 sine 220 ... sine 7700 remix 1-35v0.1
std::vector<std::string> SoxArguments(const std::string& out)
{
    std::vector<std::string> args = {"sox", "-r", "44100", "-c", "35", "-n", "-b", "16", "-c", "1", out, "synth", "-n", "5"};
    for (int k = 1; k <= HarmonicCount; ++k) {
        args.emplace_back("sine");
        args.push_back(std::to_string(220 * k));
    }
    args.emplace_back("remix");
    args.emplace_back("1-35v0.1");
    return args;
}

bool Sox(const std::vector<std::string>& arguments, Cost& cost)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double start = Now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "sox", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    cost = {CpuOf(usage), Now() - start};
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    bool oneCore = false;
    int rounds = 7;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--one-core") == 0) {
            oneCore = true;
        } else if (std::strcmp(argv[a], "--rounds") == 0 && a + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++a]));
        } else {
            std::fprintf(stderr, "usage: %s [--one-core] [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    if (oneCore) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(0, &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0) {
            std::perror("sched_setaffinity");
            return 1;
        }
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "distorsia-note-vs-sox";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> sox = SoxArguments((folder / "sox.wav").string());
    HarmonicGenerator generator{FullNote()};

    // One round of each first, not counted: files, caches and sox's libraries warmed up.
    Cost ours{};
    Cost theirs{};
    OurNote(generator, folder.string() + "/");
    if (!Sox(sox, theirs)) {
        std::fprintf(stderr, "sox failed or is not installed\n");
        return 1;
    }
    std::vector<double> ourCpu, soxCpu, ourWall, soxWall, cpuRatio, wallRatio;
    for (int r = 0; r < rounds; ++r) {
        ours = OurNote(generator, folder.string() + "/");
        if (!Sox(sox, theirs)) {
            std::fprintf(stderr, "sox failed\n");
            return 1;
        }
        ourCpu.push_back(ours.cpu);
        soxCpu.push_back(theirs.cpu);
        ourWall.push_back(ours.wall);
        soxWall.push_back(theirs.wall);
        cpuRatio.push_back(ours.cpu / theirs.cpu);
        wallRatio.push_back(ours.wall / theirs.wall);
    }
    std::filesystem::remove_all(folder);

    std::printf("full 35-harmonic modulated note vs sox, %d rounds%s (medians)\n", rounds,
                oneCore ? ", one core" : "");
    std::printf("  CPU:  ours %7.1f ms  sox %7.1f ms  ratio %.3f (min %.3f, max %.3f)\n", Median(ourCpu) * 1e3,
                Median(soxCpu) * 1e3, Median(cpuRatio), *std::min_element(cpuRatio.begin(), cpuRatio.end()),
                *std::max_element(cpuRatio.begin(), cpuRatio.end()));
    std::printf("  wall: ours %7.1f ms  sox %7.1f ms  ratio %.3f (min %.3f, max %.3f)\n", Median(ourWall) * 1e3,
                Median(soxWall) * 1e3, Median(wallRatio), *std::min_element(wallRatio.begin(), wallRatio.end()),
                *std::max_element(wallRatio.begin(), wallRatio.end()));
    return 0;
}
