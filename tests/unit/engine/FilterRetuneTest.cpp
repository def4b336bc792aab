// Retuning a section while a signal runs through it. The history of a
// direct-form-I section only makes sense with the coefficients that produced
// it; these cases check that a retune carries the sound over instead of
// ringing out, and that retuning to the same cutoff changes nothing.

#include "dsp/BiquadFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
struct RetuneCase
{
    const char* reason;
    bool highPass;
    float fromHz;
    float toHz;
    double rateHz;
    int halfPeriod; // of the full-scale square wave fed in, in samples
};

void design (BiquadFilter& filter, bool highPass, float hz)
{
    if (highPass)
        filter.setHighPass (hz);
    else
        filter.setLowPass (hz);
}

float square (int k, int halfPeriod)
{
    return (k / halfPeriod) % 2 == 0 ? 1.0f : -1.0f;
}

// The loudest a section can ever be for input within plus or minus 1: the sum
// of the magnitudes of its impulse response.
double steadyBound (const SampleRate& rate, bool highPass, float hz)
{
    BiquadFilter filter (rate);
    design (filter, highPass, hz);
    double sum = 0.0;
    for (int k = 0; k < 200000; ++k)
        sum += std::abs (filter.process (k == 0 ? 1.0f : 0.0f));
    return sum;
}
} // namespace

TEST (FilterRetune, JumpsUnderAFullScaleSignalStayWithinTheSteadyBound)
{
    // Each case alternates between two cutoffs every 1023 samples, so the jumps
    // fall at every point of the square wave's cycle. Kept unchanged, the
    // history made the Low Cut ring out at up to fifteen times full scale.
    const RetuneCase cases[] = {
        { "Low Cut across its whole travel, a high square", true, 100.0f, 1500.0f, 48000.0, 3 },
        { "Low Cut across its whole travel, a 2.4 kHz square", true, 100.0f, 1500.0f, 48000.0, 10 },
        { "Low Cut across its whole travel, a 600 Hz square", true, 100.0f, 1500.0f, 48000.0, 40 },
        { "Low Cut across its whole travel, an 80 Hz square", true, 100.0f, 1500.0f, 48000.0, 300 },
        { "Low Cut at 96 kHz", true, 100.0f, 1500.0f, 96000.0, 80 },
        { "High Cut from its top to its bottom", false, 8000.0f, 200.0f, 44100.0, 10 },
        { "High Cut, a slow square", false, 4000.0f, 200.0f, 48000.0, 200 },
    };
    constexpr int kInterval = 1023;

    for (const auto& c : cases)
    {
        SampleRate rate;
        rate.set (c.rateHz);
        BiquadFilter filter (rate);
        design (filter, c.highPass, c.fromHz);

        const double bound =
            std::max (steadyBound (rate, c.highPass, c.fromHz), steadyBound (rate, c.highPass, c.toHz));
        double peak = 0.0;
        for (int k = 0; k < 100 * kInterval; ++k)
        {
            if (k % kInterval == 0)
                design (filter, c.highPass, (k / kInterval) % 2 == 0 ? c.toHz : c.fromHz);
            peak =
                std::max (peak, static_cast<double> (std::abs (filter.process (square (k, c.halfPeriod)))));
        }

        EXPECT_LE (peak, bound) << c.reason;
    }
}

TEST (FilterRetune, ASettledLevelCarriesOver)
{
    // DC settled through a low-pass is the same DC through any other low-pass
    // (to the parts in 100 000 by which float coefficients miss a DC gain of 1).
    const SampleRate rate;
    BiquadFilter filter (rate);
    filter.setLowPass (8000.0f);
    for (int k = 0; k < 4410; ++k)
        filter.process (0.5f);

    filter.setLowPass (300.0f);
    for (int k = 0; k < 100; ++k)
        ASSERT_NEAR (filter.process (0.5f), 0.5f, 5e-5f) << "sample " << k;
}

TEST (FilterRetune, TheSameCutoffAgainChangesNothing)
{
    // The high cut is set again at every block start; while it stays where it
    // is, the output must not depend on how often that happens.
    const SampleRate rate;
    BiquadFilter everyBlock (rate);
    BiquadFilter once (rate);
    everyBlock.setLowPass (5050.0f);
    once.setLowPass (5050.0f);

    for (int k = 0; k < 5000; ++k)
    {
        if (k % 7 == 0)
            everyBlock.setLowPass (5050.0f);
        const float x = std::sin (0.05f * static_cast<float> (k)) + square (k, 13) * 0.25f;
        ASSERT_EQ (everyBlock.process (x), once.process (x)) << "sample " << k;
    }
}
