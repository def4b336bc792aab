// Replaces the global allocation functions of the test program so a test can
// make large allocations fail on purpose. Disarmed, they behave as the default.

#include "AllocationFailure.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace
{
std::atomic<std::size_t> failFrom{ std::numeric_limits<std::size_t>::max() };

void* allocate (std::size_t bytes)
{
    if (bytes >= failFrom.load (std::memory_order_relaxed))
        throw std::bad_alloc();

    if (void* p = std::malloc (bytes == 0 ? 1 : bytes))
        return p;

    throw std::bad_alloc();
}
} // namespace

FailLargeAllocations::FailLargeAllocations (std::size_t minBytes) noexcept
{
    failFrom.store (minBytes, std::memory_order_relaxed);
}

FailLargeAllocations::~FailLargeAllocations()
{
    failFrom.store (std::numeric_limits<std::size_t>::max(), std::memory_order_relaxed);
}

void* operator new (std::size_t bytes)
{
    return allocate (bytes);
}

void* operator new[] (std::size_t bytes)
{
    return allocate (bytes);
}

void operator delete (void* p) noexcept
{
    std::free (p);
}

void operator delete[] (void* p) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}

void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}
