// Proves that rendering never touches the heap: global operator new is replaced in this binary and counts
// the calls made on the rendering thread while a render runs.
#include <gtest/gtest.h>

#include "EngineScenarios.h"

#include "support/counting/AllocationCounter.h"

#include <cstdlib>

namespace
{
using namespace orvo::bench;

// Allocations made by the renders of about a third of a second of audio.
long allocationsWhileRendering (ScenarioRunner& runner, int blockSize)
{
    RandomBlockSizes sizes;
    const auto total = (long)(0.35 * runner.rate());
    orvo::test::ScopedAllocationCounter counter;
    for (long done = 0; done < total;)
    {
        const int n = blockSize > 0 ? blockSize : sizes.next();
        runner.renderBlock (n);
        done += n;
    }
    return counter.count();
}

TEST (RenderAllocations, TheCounterSeesAnAllocation)
{
    // A direct call: the compiler may not elide it the way it may elide a new expression.
    orvo::test::ScopedAllocationCounter counter;
    ::operator delete (::operator new (sizeof (int)));
    EXPECT_EQ (counter.count(), 1);

    // JUCE's containers grow through malloc and realloc; volatile keeps the pair from being elided.
    void* volatile block = std::malloc (64);
    block = std::realloc (block, 4096);
    std::free (block);
    EXPECT_EQ (counter.count(), 3);
}

TEST (RenderAllocations, NoneInAnyScenarioRateOrBlockSize)
{
    auto scenarios = standardScenarios();
    for (int box = 0; box < 9; ++box)
        scenarios.push_back ({"worst case", Load::worstCase, box});

    for (const auto& scenario : scenarios)
        for (double rate : sampleRates)
            for (int blockSize : blockSizes)
            {
                ScenarioRunner runner (scenario, rate);
                EXPECT_EQ (allocationsWhileRendering (runner, blockSize), 0)
                    << scenario.name << ", box " << scenario.box << ", " << rate << " Hz, block " << blockSize;
                EXPECT_TRUE (std::isfinite (runner.outputChecksum()));
            }
}
} // namespace
