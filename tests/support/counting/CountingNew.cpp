// Global operator new and the C allocation functions replaced, counting the calls on threads that asked for it
// (JUCE's own containers allocate through malloc and realloc, not through operator new).
#include "support/counting/AllocationCounter.h"

#include <cstdlib>
#include <new>

// glibc's own allocator, under the names it exports beside malloc and friends.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);

namespace
{
thread_local bool countingThisThread = false;
thread_local long allocationsThisThread = 0;

void countOne() noexcept
{
    if (countingThisThread)
        ++allocationsThisThread;
}

void* allocate (std::size_t size)
{
    countOne();
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    countOne();
    const auto a = (std::size_t) alignment;
    if (void* p = __libc_memalign (a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}
} // namespace

extern "C" void* malloc (std::size_t size)
{
    countOne();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size)
{
    countOne();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* p, std::size_t size)
{
    countOne();
    return __libc_realloc (p, size);
}

namespace orvo::test
{
ScopedAllocationCounter::ScopedAllocationCounter()
{
    allocationsThisThread = 0;
    countingThisThread = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter() { countingThisThread = false; }

long ScopedAllocationCounter::count() const noexcept { return allocationsThisThread; }
} // namespace orvo::test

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
