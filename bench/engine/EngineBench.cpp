// Measures the engine's render cost as a real-time ratio (seconds of audio per CPU second on one core)
// over the standard loads, three sample rates and five block sizes, and prints one table.
#include "EngineScenarios.h"

#include "model/BoxModels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

namespace
{
using namespace orvo::bench;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec + 1e-9 * (double)now.tv_nsec;
}

struct Measurement
{
    double ratio = 0.0;
    double audioSeconds = 0.0;
};

constexpr double warmUpSeconds = 0.5;
constexpr double minAudioSeconds = 2.0;
constexpr double minCpuSeconds = 0.2;
constexpr double afterHitSeconds = 5.0; // one hit, then the engine idles for the rest

// Renders blocks of the given size (0: random) until seconds of audio have passed; returns the CPU time taken.
double renderFor (ScenarioRunner& runner, int blockSize, RandomBlockSizes& sizes, double seconds, double& audio)
{
    const auto target = (int64_t)(seconds * runner.rate());
    int64_t done = 0;
    const double start = threadCpuSeconds();
    while (done < target)
    {
        const int n = (int)std::min<int64_t> (blockSize > 0 ? blockSize : sizes.next(), target - done);
        runner.renderBlock (n);
        done += n;
    }
    const double cpu = threadCpuSeconds() - start;
    audio += (double)done / runner.rate();
    return cpu;
}

Measurement measure (const Scenario& scenario, double rate, int blockSize)
{
    RandomBlockSizes sizes;
    double audio = 0.0, cpu = 0.0;

    if (scenario.load == Load::idleAfterHit)
    {
        // Each round starts from a fresh engine so that the hit is inside the measured span.
        while (audio < minAudioSeconds || cpu < minCpuSeconds)
        {
            ScenarioRunner runner (scenario, rate);
            cpu += renderFor (runner, blockSize, sizes, afterHitSeconds, audio);
        }
    }
    else
    {
        ScenarioRunner runner (scenario, rate);
        double ignored = 0.0;
        renderFor (runner, blockSize, sizes, warmUpSeconds, ignored);
        while (audio < minAudioSeconds || cpu < minCpuSeconds)
            cpu += renderFor (runner, blockSize, sizes, 0.5, audio);
    }
    return {audio / cpu, audio};
}

std::string cpuModel()
{
    std::ifstream info ("/proc/cpuinfo");
    std::string line;
    while (std::getline (info, line))
        if (line.rfind ("model name", 0) == 0)
            return line.substr (line.find (':') + 2);
    return "unknown";
}

void printRow (const std::string& name, double rate, int blockSize, const Measurement& m)
{
    const std::string block = blockSize > 0 ? std::to_string (blockSize) : "random";
    std::printf ("| %-32s | %5.1f | %6s | %10.1f |\n", name.c_str(), rate / 1000.0, block.c_str(), m.ratio);
    std::fflush (stdout);
}
} // namespace

int main (int argc, char** argv)
{
    // An optional argument keeps only the scenarios whose name contains it (for profiling one load).
    const std::string only = argc > 1 ? argv[1] : "";
    // A second one keeps only one sample rate, in Hz.
    const double onlyRate = argc > 2 ? std::atof (argv[2]) : 0.0;
    // A third one runs the worst case on that box instead of box 9 (for profiling a heavy box).
    const int onlyBox = argc > 3 ? std::atoi (argv[3]) : -1;
    std::printf (
        "Engine render cost, real-time ratio = seconds of audio per CPU second (thread CPU time, one core).\n");
    std::printf ("Machine: %u cores, %s.\n", std::thread::hardware_concurrency(), cpuModel().c_str());
    std::printf ("Worst case: 8 drums on every 1/32 step at 240 BPM, longest decays, DRIVE 1, HEAT 1, PRESS 1.\n");
    std::printf ("Burst: 512 MIDI hits spread over every block. Random blocks: 1..4096 samples, fixed sequence.\n\n");

    // The heaviest boxes under the worst case, found at 48 kHz with 512-sample blocks.
    std::vector<std::pair<double, int>> boxCosts;
    for (int box = 0; box < orvo::torven::numBoxes && only.empty(); ++box)
    {
        const Scenario scenario{"worst case", Load::worstCase, box};
        boxCosts.emplace_back (measure (scenario, 48000.0, 512).ratio, box);
    }
    std::vector<std::pair<double, int>> sorted = boxCosts;
    std::sort (sorted.begin(), sorted.end());

    auto scenarios = standardScenarios();
    if (onlyBox >= 0 && onlyBox < orvo::torven::numBoxes)
        for (auto& scenario : scenarios)
            if (scenario.load == Load::worstCase)
                scenario.box = onlyBox;
    int added = 0;
    for (const auto& [ratio, box] : sorted)
    {
        if (box == 9 || added == 2)
            continue;
        scenarios.insert (scenarios.begin() + 4 + added, Scenario{"worst case", Load::worstCase, box});
        ++added;
    }

    std::printf ("| %-32s | %5s | %6s | %10s |\n", "scenario", "kHz", "block", "x realtime");
    std::printf ("|%s|%s|%s|%s|\n", std::string (34, '-').c_str(), std::string (7, '-').c_str(),
                 std::string (8, '-').c_str(), std::string (12, '-').c_str());

    for (const auto& [ratio, box] : boxCosts)
        printRow ("worst case, box " + std::to_string (box) + " (" + orvo::torven::boxShortNames[(size_t)box] + ")",
                  48000.0, 512, {ratio, 0.0});

    for (const auto& scenario : scenarios)
    {
        if (std::string (scenario.name).find (only) == std::string::npos)
            continue;
        std::string name = scenario.name;
        if (scenario.load == Load::worstCase)
            name += ", box " + std::to_string (scenario.box);
        for (double rate : sampleRates)
            for (int blockSize : blockSizes)
                if (onlyRate <= 0.0 || rate == onlyRate)
                    printRow (name, rate, blockSize, measure (scenario, rate, blockSize));
    }
    return 0;
}
