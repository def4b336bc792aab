/*
 * Checks how a sample rate is accepted, narrowed and used to size delay lines. A rate enters set
 * as a double, is taken as float, and the values derived from it are compared exactly. A line
 * built from the object is sized for 2000 ms at the rate held then, so the tests set the rate
 * before they construct the line.
 */
#include "dsp/SampleRate.h"
#include "dsp/DelayLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct RateCase
{
    const char* reason;
    double rateHz;
    float samplesPerMs;
    // Two seconds of samples plus one: 2 * 48000 + 1 = 96001.
    std::uint32_t lineLength;
};

// The factor 0.001 is a float, so 44100 Hz gives 44.1000023 samples per ms,
// not the float nearest 44.1 (44.0999985).
const RateCase kRates[] = {
    { "the start-up rate", 44100.0, 44.1000023f, 88201 },
    { "a rate whose product is inexact", 48000.0, 48.0000038f, 96001 },
    { "the lowest common rate", 8000.0, 8.0f, 16001 },
    { "the highest common rate", 192000.0, 192.000015f, 384001 },
    { "a double rate is taken as float", 44100.0000001, 44.1000023f, 88201 },
};
} // namespace

TEST (SampleRate, FormsItsValuesInFloatAndSizesLinesFromThem)
{
    for (const auto& c : kRates)
    {
        SCOPED_TRACE (c.reason);
        SampleRate rate;
        EXPECT_TRUE (rate.set (c.rateHz));
        // Floats near 44100 lie about 0.004 apart, so 44100.0000001 lands on 44100 exactly.
        EXPECT_EQ (rate.sampleRate(), static_cast<float> (c.rateHz));
        EXPECT_EQ (rate.invSampleRate(), 1.0f / static_cast<float> (c.rateHz));
        EXPECT_EQ (rate.samplesPerMs(), c.samplesPerMs);

        const DelayLine line (rate);
        EXPECT_EQ (line.getLength(), c.lineLength);
        EXPECT_EQ (line.getMaxDelayMs(), 2000u);
    }
}

TEST (SampleRate, StartsAt44100)
{
    const SampleRate rate;
    EXPECT_EQ (rate.sampleRate(), 44100.0f);
    EXPECT_EQ (rate.invSampleRate(), 1.0f / 44100.0f);
    EXPECT_EQ (rate.samplesPerMs(), 44100.0f * 0.001f);
}

TEST (SampleRate, IgnoresRatesThatAreNotPositiveAndFinite)
{
    // Zero would give an infinite phase increment and a one-sample delay buffer.
    const double bad[] = { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), 1.0e300 };

    for (const double r : bad)
    {
        SCOPED_TRACE (r);
        SampleRate rate;
        // A good rate other than the start-up one goes in first, so a refusal that fell back to
        // 44100 would fail below. 1.0e300 is finite as a double but beyond the float range of
        // about 3.4e38, so it has to be refused too.
        rate.set (96000.0);
        EXPECT_FALSE (rate.set (r));
        EXPECT_EQ (rate.sampleRate(), 96000.0f);
        EXPECT_EQ (rate.invSampleRate(), 1.0f / 96000.0f);
        EXPECT_EQ (rate.samplesPerMs(), 96000.0f * 0.001f);
    }
}

TEST (SampleRate, InstancesAtDifferentRatesStayApart)
{
    // Each instance owns its values: one running at 96 kHz does not resize the
    // lines of another at 44.1 kHz.
    SampleRate first;
    SampleRate second;
    first.set (96000.0);

    const DelayLine lineAt96k (first);
    // No rate was set on second, so this line is sized from the start-up rate: 2 * 44100 + 1 =
    // 88201.
    const DelayLine lineAt44k (second);

    EXPECT_EQ (lineAt96k.getLength(), 192001u);
    EXPECT_EQ (lineAt44k.getLength(), 88201u);
    EXPECT_EQ (second.sampleRate(), 44100.0f);
}
