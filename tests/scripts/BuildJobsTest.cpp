// scripts/build-jobs.sh: the compile jobs a machine takes (by cores and by available memory), the override, and
// the build scripts that use it.
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

namespace
{
juce::File repositoryFile (const juce::String& relative)
{
    return juce::File (ORVO_TEST_FIXTURES).getParentDirectory().getParentDirectory().getChildFile (relative);
}

struct Run
{
    juce::String out;
    int exitCode = -1;
};

// Runs a call of the helper in bash, with ORVO_BUILD_JOBS set to override (unset when it is null).
Run helper (const juce::String& call, const char* override = nullptr)
{
    juce::StringArray command{"env"};
    command.add (override != nullptr ? "ORVO_BUILD_JOBS=" + juce::String (override) : "--unset=ORVO_BUILD_JOBS");
    command.addArray ({"bash", "-c", "set -euo pipefail; source \"$0\"; " + call,
                       repositoryFile ("scripts/build-jobs.sh").getFullPathName()});

    juce::ChildProcess process;
    Run run;
    if (!process.start (command, juce::ChildProcess::wantStdOut))
        return run;
    run.out = process.readAllProcessOutput().trim();
    run.exitCode = (int)process.getExitCode();
    return run;
}

TEST (BuildJobs, OnePerCoreAsFarAsTheMemoryHoldsThemAndAlwaysOne)
{
    constexpr long gib = 1024 * 1024; // in kB
    const struct
    {
        int cores;
        long availableKb;
        int jobs;
    } cases[] = {
        {8, 64 * gib, 8},     // plenty: one per core
        {8, 3 * gib, 2},      // the machine of the report: eight cores, little memory
        {16, 3 * gib / 2, 1}, // exactly one job's worth
        {16, 6 * gib - 1, 3}, // just short of four
        {8, gib / 2, 1},      // less than one job needs: still one
        {8, 0, 1},
        {1, 64 * gib, 1},
    };
    for (const auto& c : cases)
    {
        const auto run = helper ("orvo_jobs_for " + juce::String (c.cores) + " " + juce::String (c.availableKb));
        EXPECT_EQ (run.exitCode, 0);
        EXPECT_EQ (run.out, juce::String (c.jobs)) << c.cores << " cores, " << c.availableKb << " kB";
    }
}

TEST (BuildJobs, TheVariableOverridesAndNonsenseIsIgnored)
{
    // Set: taken as it is, beyond the cores and the memory.
    EXPECT_EQ (helper ("orvo_build_jobs", "5").out, "5");
    EXPECT_EQ (helper ("orvo_build_jobs 2", "64").out, "64");

    // Unset, or not a whole number above 0: this machine's own count, between 1 and its cores (and any cap).
    const juce::String withinCores = "n=$(orvo_build_jobs); [ \"$n\" -ge 1 ] && [ \"$n\" -le \"$(nproc)\" ] && echo ok";
    for (const char* override : {(const char*)nullptr, "", "abc", "0", "-2", "3x"})
        EXPECT_EQ (helper (withinCores, override).out, "ok") << (override != nullptr ? override : "(unset)");
    EXPECT_EQ (helper ("orvo_build_jobs 1").out, "1");

    const auto available = helper ("orvo_available_memory_kb");
    EXPECT_TRUE (available.out.containsOnly ("0123456789") && available.out.isNotEmpty()) << available.out;
}

TEST (BuildJobs, EveryBuildScriptCompilesWithIt)
{
    for (const auto* name : {"scripts/test.sh", "scripts/run.sh", "scripts/sanitize.sh"})
    {
        const auto text = repositoryFile (name).loadFileAsString();
        EXPECT_TRUE (text.contains ("source scripts/build-jobs.sh")) << name;
        int builds = 0;
        for (const auto& line : juce::StringArray::fromLines (text))
            if (line.trim().startsWith ("cmake --build"))
            {
                ++builds;
                EXPECT_FALSE (line.contains ("nproc")) << name << ": " << line;
            }
        EXPECT_EQ (builds, 1) << name;
    }
}
} // namespace
