#pragma once

#include "dsp/SampleRate.h"

#include <cstdint>
#include <cstring>

// The five coefficients of one second-order section; b1 and b2 are subtracted.
// The default set passes the signal unchanged.
struct BiquadCoefficients
{
    float a0 = 1.0f, a1 = 0.0f, a2 = 0.0f, b1 = 0.0f, b2 = 0.0f;

    // Second-order Butterworth designs by the bilinear transform, prewarped
    // with tan (pi * cutoff / sample rate). The cutoff must already be limited
    // below half the sample rate.
    static BiquadCoefficients lowPass (float cutoffHz, float invSampleRate) noexcept;
    static BiquadCoefficients highPass (float cutoffHz, float invSampleRate) noexcept;
};

// One second-order section in direct form I, used for the Low Cut (high-pass)
// and the High Cut (low-pass) of each repeat.
//
// Threads: every member function belongs to the audio thread. The coefficients
// span five floats, so another thread must not set them directly; the audio
// thread turns a cutoff into coefficients itself at a block start (one tangent
// per change), from a value handed over whole (the signal path's controls, or
// a CutoffRequest). That keeps process free of atomics and a block can never
// see half a set.
class BiquadFilter
{
public:
    // At half the sample rate the prewarp angle reaches pi / 2 and the bilinear
    // design turns unstable; cutoffs are held at this fraction, safely below.
    static constexpr float kMaxCutoffRatio = 0.45f;

    explicit BiquadFilter (const SampleRate& rate) noexcept;

    // Store the (limited) cutoff and compute the coefficients. A running signal
    // carries on through a retune: the history is carried over to the new
    // coefficients (see RetuneCarryOver), never reset. Setting the same cutoff
    // again changes nothing at all.
    void setLowPass (float cutoffHz) noexcept;
    void setHighPass (float cutoffHz) noexcept;

    float process (float x) noexcept;

    // Zero the history; the coefficients stay.
    void clear() noexcept;

    float getCutoff() const noexcept { return cutoffHz; }
    const BiquadCoefficients& getCoefficients() const noexcept { return coefficients; }

private:
    friend struct FilterPair;

    float limitCutoff (float hz) const noexcept;
    void design (float hz, bool highPass) noexcept;

    const SampleRate& sampleRate;
    float cutoffHz = 0.0f;
    BiquadCoefficients coefficients;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;

    // The design the coefficients came from, for carrying the history over.
    bool designed = false;
    bool designIsHighPass = false;
    double prewarpedGain = 0.0;
};

// One step of a section's recurrence on the history given, shared by
// BiquadFilter::process and the block engine's filters (FilterPair), so both
// are the same float operations in the same order.
inline float biquadStep (const BiquadCoefficients& c, float& x1, float& x2, float& y1, float& y2,
                         float x) noexcept
{
    float y = c.a1 * x1 + c.a2 * x2 + c.a0 * x - c.b2 * y2 - c.b1 * y1;

    // A zero or subnormal output (all exponent bits clear) is flushed to 0, so
    // a decaying tail ends in exact silence instead of running on subnormals.
    std::uint32_t bits;
    std::memcpy (&bits, &y, sizeof (bits));
    y = (bits & 0x7f800000u) != 0 ? y : 0.0f;

    y2 = y1;
    x2 = x1;
    x1 = x;
    y1 = y;
    return y;
}

// Inline: four sections run on every sample.
inline float BiquadFilter::process (float x) noexcept
{
    return biquadStep (coefficients, x1, x2, y1, y2, x);
}
