#pragma once

#include "dsp/SampleRate.h"

#include <array>
#include <atomic>
#include <cstddef>

// The delay-time modulator: a sine read from a 512-point table with linear
// interpolation. The table holds a quarter wave of six-decimal constants
// mirrored into a full cycle; its peak is sin (2 pi 127 / 512), never 1.
//
// Threads: setRate may be called from any thread; everything else belongs to
// the audio thread. Only the rate crosses threads, as a relaxed atomic, and the
// phase increment is formed from it (rate * gInvSampleRate) at every advance, so
// a rate change and a sample-rate change can never leave a stale increment behind.
class Lfo
{
public:
    static constexpr int kTableSize = 512;

    explicit Lfo (const SampleRate& rate) noexcept;

    // Any thread. Takes effect at the next advance.
    void setRate (float hz) noexcept;

    // After a sample-rate change. The increment already follows the current
    // rate at every advance; kept so callers state the moment of the change.
    void recomputeIncrement() noexcept {}

    // The sine at a phase in 0..1 (1.0 wraps to the start of the table).
    float valueAt (float phase) const noexcept;

    // phase += increment, wrapped while above 1 (so exactly 1.0 stays), then
    // returns valueAt (phase).
    float advance() noexcept;

    // For a caller that advances the phase in a loop of its own: one advance
    // of a phase at an increment (as advance does it), and the phase reached
    // handed back, which returns the value there.
    static float advancePhase (float phase, float increment) noexcept
    {
        phase += increment;

        while (phase > 1.0f)
            phase -= 1.0f;

        return phase;
    }
    float takePhase (float reached) noexcept
    {
        phase = reached;
        return valueAt (phase);
    }

    float getRate() const noexcept { return rateHz.load (std::memory_order_relaxed); }
    float getPhase() const noexcept { return phase; }
    float getIncrement() const noexcept { return getRate() * sampleRate.invSampleRate(); }

private:
    const SampleRate& sampleRate;
    std::atomic<float> rateHz{ 0.0f };
    float phase = 0.0f;
    std::array<float, kTableSize> table{};
};

// Inline: the LFO advances on every sample.
inline float Lfo::valueAt (float p) const noexcept
{
    const float q = p * static_cast<float> (kTableSize);
    const int i = static_cast<int> (q);
    const float f = q - static_cast<float> (i);

    // The mask is the modulo for the power-of-two table size, also for a
    // negative index.
    constexpr int mask = kTableSize - 1;
    return (1.0f - f) * table[(std::size_t) (i & mask)] + f * table[(std::size_t) ((i + 1) & mask)];
}

inline float Lfo::advance() noexcept
{
    phase = advancePhase (phase, getIncrement());
    return valueAt (phase);
}
