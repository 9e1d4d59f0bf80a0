// Counts the heap allocations the calling thread makes while a counter is alive. Only binaries that link
// CountingNew.cpp (which replaces global operator new) can use it.
#pragma once

namespace orvo::test
{
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    long count() const noexcept;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};
} // namespace orvo::test
