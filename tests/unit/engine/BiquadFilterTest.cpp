#include "dsp/BiquadFilter.h"
#include "dsp/CutoffRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
constexpr double kTwoPi = 2.0 * 3.14159265358979323846;

enum class Design
{
    lowPass,
    highPass
};

void setDesign (BiquadFilter& filter, Design design, float cutoffHz)
{
    if (design == Design::lowPass)
        filter.setLowPass (cutoffHz);
    else
        filter.setHighPass (cutoffHz);
}

// Gain in dB of a settled sine through the section, from the correlation with
// sine and cosine over one second (a whole number of cycles at integral Hz).
double gainDb (BiquadFilter& filter, double sampleRate, double probeHz)
{
    const int n = static_cast<int> (sampleRate);
    double sinSum = 0.0;
    double cosSum = 0.0;

    for (int k = 0; k < 2 * n; ++k)
    {
        const double phase = kTwoPi * probeHz * k / sampleRate;
        const double y = filter.process (static_cast<float> (std::sin (phase)));

        if (k >= n)
        {
            sinSum += y * std::sin (phase);
            cosSum += y * std::cos (phase);
        }
    }

    const double amplitude = 2.0 / n * std::sqrt (sinSum * sinSum + cosSum * cosSum);
    return 20.0 * std::log10 (amplitude);
}

struct ResponseCase
{
    const char* reason;
    Design design;
    float cutoffHz;
    double probeHz;
    double expectedDb;
    double toleranceDb;
};

const ResponseCase kResponses[] = {
    { "Low Cut at its minimum passes 1 kHz", Design::highPass, 100.0f, 1000.0, 0.0, 0.05 },
    { "Low Cut is 3 dB down at its cutoff", Design::highPass, 100.0f, 100.0, -3.01, 0.02 },
    { "Low Cut falls 12 dB per octave below", Design::highPass, 100.0f, 25.0, -24.08, 0.1 },
    { "High Cut at its minimum passes 1 kHz", Design::lowPass, 4000.0f, 1000.0, 0.0, 0.05 },
    { "High Cut is 3 dB down at its cutoff", Design::lowPass, 4000.0f, 4000.0, -3.01, 0.02 },
};
} // namespace

TEST (BiquadFilter, ButterworthResponseAt44100)
{
    const SampleRate rate;

    for (const auto& c : kResponses)
    {
        SCOPED_TRACE (c.reason);
        BiquadFilter filter (rate);
        setDesign (filter, c.design, c.cutoffHz);
        EXPECT_NEAR (gainDb (filter, 44100.0, c.probeHz), c.expectedDb, c.toleranceDb);
    }
}

TEST (BiquadFilter, ImpulseDecaysToExactZeroAndStaysThere)
{
    const SampleRate rate;

    for (const auto design : { Design::highPass, Design::lowPass })
    {
        BiquadFilter filter (rate);
        setDesign (filter, design, design == Design::highPass ? 100.0f : 4000.0f);

        int silentFrom = -1;
        float x = 1.0f;

        for (int k = 0; k < 100000; ++k)
        {
            const float y = filter.process (x);
            x = 0.0f;
            ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL) << "sample " << k;

            if (y != 0.0f)
                silentFrom = -1;
            else if (silentFrom < 0)
                silentFrom = k;
        }

        // The tail reaches exact silence within a fraction of a second and then
        // stays silent for the rest of the run.
        EXPECT_GT (silentFrom, 0);
        EXPECT_LT (silentFrom, 20000);

        // New input wakes it again.
        EXPECT_NE (filter.process (1.0f), 0.0f);
    }
}

TEST (BiquadFilter, RetuningKeepsTheHistory)
{
    // A settled DC level through a low-pass carries on through a retune; a reset
    // history would restart near a0 (about 0.06 at 4 kHz).
    const SampleRate rate;
    BiquadFilter filter (rate);
    filter.setLowPass (8000.0f);

    for (int k = 0; k < 4410; ++k)
        filter.process (1.0f);

    filter.setLowPass (4000.0f);
    EXPECT_EQ (filter.getCutoff(), 4000.0f);
    EXPECT_NEAR (filter.process (1.0f), 1.0f, 0.02f);
}

TEST (BiquadFilter, ClearZeroesTheHistoryAndKeepsTheCoefficients)
{
    const SampleRate rate;
    BiquadFilter used (rate);
    BiquadFilter fresh (rate);
    used.setHighPass (300.0f);
    fresh.setHighPass (300.0f);

    for (int k = 0; k < 1000; ++k)
        used.process (std::sin (0.01f * static_cast<float> (k)));

    used.clear();
    EXPECT_EQ (used.getCutoff(), 300.0f);

    for (int k = 0; k < 200; ++k)
    {
        const float x = k == 0 ? 1.0f : 0.0f;
        ASSERT_EQ (used.process (x), fresh.process (x)) << "sample " << k;
    }
}

namespace
{
struct LimitCase
{
    const char* reason;
    double rateHz;
    Design design;
    float requestedHz;
    float expectedHz;
};

// At or above half the sample rate the prewarp tangent passes pi / 2 and the
// section turns unstable; the cutoff is held at 0.45 times the rate.
const LimitCase kLimits[] = {
    { "High Cut at its top, 8 kHz: would be at the Nyquist pole", 8000.0, Design::lowPass, 8000.0f, 3600.0f },
    { "High Cut at its top, 11.025 kHz: would be past Nyquist", 11025.0, Design::lowPass, 8000.0f, 4961.25f },
    { "High-pass designs are held too", 8000.0, Design::highPass, 5000.0f, 3600.0f },
    { "exactly at the limit passes unchanged", 8000.0, Design::lowPass, 3600.0f, 3600.0f },
    { "usual rates are unaffected", 44100.0, Design::lowPass, 8000.0f, 8000.0f },
};
} // namespace

TEST (BiquadFilter, CutoffIsHeldBelowHalfTheSampleRate)
{
    for (const auto& c : kLimits)
    {
        SCOPED_TRACE (c.reason);
        SampleRate rate;
        rate.set (c.rateHz);
        BiquadFilter filter (rate);
        setDesign (filter, c.design, c.requestedHz);
        EXPECT_FLOAT_EQ (filter.getCutoff(), c.expectedHz);

        // Full-scale alternating input (the hardest case for a pole near
        // Nyquist) stays finite and bounded.
        float peak = 0.0f;

        for (int k = 0; k < 20000; ++k)
        {
            const float y = filter.process (k % 2 == 0 ? 1.0f : -1.0f);
            ASSERT_TRUE (std::isfinite (y)) << "sample " << k;
            peak = std::max (peak, std::abs (y));
        }

        EXPECT_LT (peak, 4.0f);
    }
}

TEST (CutoffRequest, HandsEachNewCutoffOverOnce)
{
    CutoffRequest request;
    float hz = -1.0f;

    EXPECT_TRUE (request.takeChange (hz)) << "the first take always reports";
    EXPECT_EQ (hz, 0.0f);
    EXPECT_FALSE (request.takeChange (hz));

    request.request (250.0f);
    EXPECT_EQ (request.requested(), 250.0f);
    EXPECT_TRUE (request.takeChange (hz));
    EXPECT_EQ (hz, 250.0f);
    EXPECT_FALSE (request.takeChange (hz)) << "an unchanged request is not taken twice";

    request.request (250.0f);
    EXPECT_FALSE (request.takeChange (hz)) << "asking again for the same cutoff changes nothing";

    request.request (100.0f);
    request.request (1500.0f);
    EXPECT_TRUE (request.takeChange (hz));
    EXPECT_EQ (hz, 1500.0f) << "the last request wins";
}

TEST (CutoffRequest, RetunesASectionFromAnotherThread)
{
    // The message thread asks, the audio thread takes at block starts; the
    // section always holds a whole design for one of the asked cutoffs.
    const SampleRate rate;
    BiquadFilter lowCut (rate);
    CutoffRequest request;
    request.request (100.0f);

    std::thread writer (
        [&request]
        {
            for (int k = 0; k < 20000; ++k)
                request.request (k % 2 == 0 ? 1500.0f : 100.0f);
        });

    float hz = 0.0f;

    for (int block = 0; block < 2000; ++block)
    {
        if (request.takeChange (hz))
            lowCut.setHighPass (hz);

        ASSERT_TRUE (lowCut.getCutoff() == 100.0f || lowCut.getCutoff() == 1500.0f);

        for (int k = 0; k < 32; ++k)
            ASSERT_TRUE (std::isfinite (lowCut.process (k % 3 == 0 ? 0.5f : -0.25f)));
    }

    writer.join();

    if (request.takeChange (hz))
        lowCut.setHighPass (hz);

    EXPECT_EQ (lowCut.getCutoff(), 100.0f);
}
