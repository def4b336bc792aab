#pragma once

#include <cstddef>

// While one of these lives, every allocation of at least minBytes in this test
// program throws std::bad_alloc, as it would on a machine out of memory.
class FailLargeAllocations
{
public:
    explicit FailLargeAllocations (std::size_t minBytes) noexcept;
    ~FailLargeAllocations();

    FailLargeAllocations (const FailLargeAllocations&) = delete;
    FailLargeAllocations& operator= (const FailLargeAllocations&) = delete;
};
