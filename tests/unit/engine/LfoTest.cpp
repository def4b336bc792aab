/*
 * Checks the LFO's wave and its phase steps, mostly against exact values. The first tests read the
 * wave through valueAt, which takes a phase of its own; it behaves as a sine table of 512 entries
 * with linear interpolation between them. The later tests call advance, which adds the increment
 * to the phase and returns the wave's value at the new phase. The increment is the rate times the
 * inverse sample rate, so it is recomputed after the sample rate changes.
 */
#include "dsp/Lfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kPeak = 0.999925f; // sin (2 pi 127 / 512) to six decimals

struct ValueCase
{
    const char* reason;
    float phase;
    float expected;
};

const ValueCase kValues[] = {
    { "start of the cycle", 0.0f, 0.0f },
    { "quarter: the mirrored peak, not 1", 0.25f, kPeak },
    { "half: the negated entry 0", 0.5f, 0.0f },
    { "three quarters: the negative peak", 0.75f, -kPeak },
    { "exactly 1 wraps its lower tap to entry 0", 1.0f, 0.0f },
    { "halfway between entries 0 and 1", 0.5f / 512.0f, 0.5f * 0.012272f },
    { "first table constant", 1.0f / 512.0f, 0.012272f },
    { "last quarter-wave constant", 127.0f / 512.0f, kPeak },
    { "entry 254 mirrors entry 1", 254.0f / 512.0f, 0.012272f },
    { "entry 255 mirrors entry 0, so the fall flattens into the zero", 255.0f / 512.0f, 0.0f },
};

float entry (const Lfo& lfo, int i)
{
    // i / 512 scales back to exactly i, so the interpolation weight is 0.
    return lfo.valueAt (static_cast<float> (i) / 512.0f);
}
} // namespace

TEST (Lfo, ValuesAtKeyPhases)
{
    const SampleRate rate;
    const Lfo lfo (rate);

    for (const auto& c : kValues)
    {
        SCOPED_TRACE (c.reason);
        EXPECT_EQ (lfo.valueAt (c.phase), c.expected);
    }
}

TEST (Lfo, TableIsAMirroredQuarterWave)
{
    const SampleRate rate;
    const Lfo lfo (rate);
    const double twoPi = 2.0 * 3.14159265358979323846;

    // The constants are rounded to six decimals before the conversion to float; entry 1, for
    // example, is 0.0122715 and becomes 0.012272.
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ (entry (lfo, i),
                   static_cast<float> (std::round (std::sin (twoPi * i / 512.0) * 1.0e6) / 1.0e6))
            << "six-decimal constant " << i;

    // The mirror lies between entries 127 and 128, so entry 128 repeats 127 and entry 255 repeats
    // 0. The peak is therefore held for two entries and 1.0 is skipped.
    for (int j = 0; j < 128; ++j)
        EXPECT_EQ (entry (lfo, 128 + j), entry (lfo, 127 - j)) << "second quarter mirrors the first, " << j;

    // Entry 256 is the negated entry 0; a -0.0 there still compares equal to 0.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ (entry (lfo, 256 + i), -entry (lfo, i)) << "second half negates the first, " << i;

    for (int i = 0; i < 512; ++i)
        EXPECT_LT (std::abs (entry (lfo, i)), 1.0f) << "the peak 1.0 never occurs, " << i;
}

TEST (Lfo, OneHertzAt48kMakesOneCycleIn48000Samples)
{
    SampleRate rate;
    rate.set (48000.0);
    Lfo lfo (rate);
    lfo.setRate (1.0f);

    EXPECT_EQ (lfo.getIncrement(), 1.0f / 48000.0f);

    int wraps = 0;
    float previous = lfo.getPhase();

    for (int k = 0; k < 48000; ++k)
    {
        lfo.advance();
        // The phase falls only when it wraps, so counting the falls counts the cycles.
        wraps += lfo.getPhase() < previous ? 1 : 0;
        previous = lfo.getPhase();
    }

    // The rounded increments have to carry the phase just past 1 by the last sample. A sum ending
    // just short of 1 would leave no wrap and a phase near 1.
    EXPECT_EQ (wraps, 1);
    // The float phase sums 48000 rounded increments; one cycle to within 0.1 %.
    EXPECT_NEAR (lfo.getPhase(), 0.0f, 1.0e-3f);
}

TEST (Lfo, PhaseWrapsOnlyAboveOne)
{
    // At 8 Hz a 2 Hz rate steps by exactly 0.25, so the phase meets 1.0 exactly.
    SampleRate rate;
    rate.set (8.0);
    Lfo lfo (rate);
    lfo.setRate (2.0f);

    // The fourth step stays at 1.0 instead of becoming 0; the fifth reaches 1.25 and wraps to
    // 0.25.
    const float expectedPhases[] = { 0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f };
    const float expectedValues[] = { kPeak, 0.0f, -kPeak, 0.0f, kPeak, 0.0f };

    for (int k = 0; k < 6; ++k)
    {
        const float v = lfo.advance();
        EXPECT_EQ (lfo.getPhase(), expectedPhases[k]) << "step " << k;
        EXPECT_EQ (v, expectedValues[k]) << "step " << k;
    }
}

TEST (Lfo, KeepsItsRateInHertzAcrossASampleRateChange)
{
    SampleRate rate;
    Lfo lfo (rate);
    // Until a rate is set the increment is 0, so the LFO stands still.
    EXPECT_EQ (lfo.getRate(), 0.0f);
    EXPECT_EQ (lfo.getIncrement(), 0.0f);

    lfo.setRate (2.5f);
    // Written as a product with the inverse, since 2.5f / 44100.0f could round differently in the
    // last bit and the comparison is exact.
    EXPECT_EQ (lfo.getIncrement(), 2.5f * (1.0f / 44100.0f));

    rate.set (96000.0);
    // The rate in hertz is kept and only the step changes, here from 2.5 / 44100 to 2.5 / 96000 of
    // a cycle.
    lfo.recomputeIncrement();
    EXPECT_EQ (lfo.getRate(), 2.5f);
    EXPECT_EQ (lfo.getIncrement(), 2.5f * (1.0f / 96000.0f));

    const float before = lfo.getPhase();
    lfo.advance();
    EXPECT_EQ (lfo.getPhase(), before + 2.5f * (1.0f / 96000.0f));
}
