#pragma once

#include <atomic>
#include <cstdint>

// The parameter manager's own random numbers. rand() is shared with the host
// and tops out at 32767 on some platforms and 2^31 - 1 on others; this one
// gives the same range everywhere and is safe to call from any thread without
// a lock: each call claims the next step of a counter with one atomic add and
// scrambles it (SplitMix64).
class ParamRandom
{
public:
    ParamRandom() noexcept;

    void seed (std::uint64_t value) noexcept { state.store (value, std::memory_order_relaxed); }

    std::uint64_t next() noexcept
    {
        std::uint64_t z = state.fetch_add (kGamma, std::memory_order_relaxed) + kGamma;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1], both ends included: 24 random bits over 2^24 - 1, every
    // step exactly representable as a float.
    float nextUnit() noexcept
    {
        constexpr float kSteps = 16777215.0f; // 2^24 - 1
        return static_cast<float> (next() >> 40) / kSteps;
    }

    bool nextBit() noexcept { return (next() >> 63) != 0; }

private:
    static constexpr std::uint64_t kGamma = 0x9e3779b97f4a7c15ull;
    std::atomic<std::uint64_t> state;
};
