// Proves that rendering never touches the heap: global operator new is replaced in this binary and counts
// the calls made on the rendering thread while a render runs.
#include <gtest/gtest.h>

#include "EngineScenarios.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool countingThisThread = false;
thread_local long allocationsThisThread = 0;

void* allocate (std::size_t size)
{
    if (countingThisThread)
        ++allocationsThisThread;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (countingThisThread)
        ++allocationsThisThread;
    const auto a = (std::size_t)alignment;
    if (void* p = std::aligned_alloc (a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}
} // namespace

// One line per replaced operator reads better than the formatter's braces.
// clang-format off
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
// clang-format on

namespace
{
using namespace orvo::bench;

// Allocations made by the renders of about a third of a second of audio.
long allocationsWhileRendering (ScenarioRunner& runner, int blockSize)
{
    RandomBlockSizes sizes;
    const auto total = (long)(0.35 * runner.rate());
    allocationsThisThread = 0;
    countingThisThread = true;
    for (long done = 0; done < total;)
    {
        const int n = blockSize > 0 ? blockSize : sizes.next();
        runner.renderBlock (n);
        done += n;
    }
    countingThisThread = false;
    return allocationsThisThread;
}

TEST (RenderAllocations, TheCounterSeesAnAllocation)
{
    countingThisThread = true;
    allocationsThisThread = 0;
    auto* probe = new int (3);
    countingThisThread = false;
    delete probe;
    EXPECT_EQ (allocationsThisThread, 1);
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
