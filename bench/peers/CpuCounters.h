#pragma once

#include <cstdint>

namespace peer_bench
{
// The calling thread's instructions and cycles in user space, from the
// kernel's performance counters. Cycles count only while the thread runs, so
// they hold still on a loaded machine where wall time does not.
class CpuCounters
{
public:
    CpuCounters();
    ~CpuCounters();
    CpuCounters (const CpuCounters&) = delete;
    CpuCounters& operator= (const CpuCounters&) = delete;

    // False where the kernel or the machine offers no counters.
    bool available() const noexcept { return instructionsFd >= 0 && cyclesFd >= 0; }

    // Counting runs between resume and pause; reset sets both counts to 0.
    void reset() noexcept;
    void resume() noexcept;
    void pause() noexcept;
    std::uint64_t instructions() const noexcept;
    std::uint64_t cycles() const noexcept;

private:
    int instructionsFd = -1;
    int cyclesFd = -1;
};
} // namespace peer_bench
