#include "DelayLineTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct TimingCase
{
    const char* reason;
    double rateHz;
    float delayMs;
    int expectedD;
};

const TimingCase kTimings[] = {
    { "shortest delay at the lowest rate", 8000.0, 4.0f, 32 },
    { "the start-up delay", 44100.0, 1000.0f, 44100 },
    { "half a second at 48 kHz", 48000.0, 500.0f, 24000 },
    { "a delay whose samples are fractional: 5512.5 truncates", 11025.0, 500.0f, 5512 },
    { "the longest delay at the highest rate", 192000.0, 2000.0f, 384000 },
};

struct Fixture
{
    explicit Fixture (double rateHz, float delayMs)
        : rate (rateHz)
        , line (rate)
    {
        line.setTarget (delayMs, true);
        line.clear();
    }

    SampleRate rate;
    DelayLine line;
};
} // namespace

TEST (DelayLineTiming, ForwardImpulseComesOutAfterDMinus2AndDMinus1Calls)
{
    // The write averages successive inputs, so the impulse is written as two
    // halves; the read sits D - 2 behind the write index.
    for (const auto& c : kTimings)
    {
        SCOPED_TRACE (c.reason);
        Fixture f (c.rateHz, c.delayMs);
        ASSERT_EQ (f.line.getDelaySamples(), c.expectedD);

        const auto out = impulseResponse (f.line, c.expectedD + 4);
        EXPECT_EQ (nonZeroCalls (out), (std::vector<int>{ c.expectedD - 2, c.expectedD - 1 }));
        EXPECT_EQ (out[(size_t) c.expectedD - 2], 0.5f);
        EXPECT_EQ (out[(size_t) c.expectedD - 1], 0.5f);
    }
}

TEST (DelayLineTiming, ReversedImpulseComesOutAfterDAndDPlus1Calls)
{
    for (const auto& c : kTimings)
    {
        SCOPED_TRACE (c.reason);
        Fixture f (c.rateHz, c.delayMs);
        f.line.setReverseRequest (true);
        run (f.line, 2 * c.expectedD);
        ASSERT_TRUE (f.line.isReversed());

        const auto out = impulseResponse (f.line, c.expectedD + 4);
        EXPECT_EQ (nonZeroCalls (out), (std::vector<int>{ c.expectedD, c.expectedD + 1 }));
        EXPECT_EQ (out[(size_t) c.expectedD], 0.5f);
        EXPECT_EQ (out[(size_t) c.expectedD + 1], 0.5f);
    }
}

TEST (DelayLineTarget, SetsTheDelayInWholeSamples)
{
    SampleRate rate;
    rate.set (48000.0);
    DelayLine line (rate);
    ASSERT_EQ (line.getDelaySamples(), 48000) << "constructed at half its 2000 ms capacity";
    run (line, 10);

    line.setTarget (250.0f, true);
    EXPECT_EQ (line.getDelaySamples(), 12000);
    EXPECT_EQ (line.getDelayMs(), 250.0f);
    EXPECT_TRUE (line.isJumpPending());
    run (line, 1);

    // 250.01 ms is still 12000 samples: no jump is asked for.
    line.setTarget (250.01f, true);
    EXPECT_EQ (line.getDelayMs(), 250.01f);
    EXPECT_EQ (line.getDelaySamples(), 12000);
    EXPECT_FALSE (line.isJumpPending());

    line.setTarget (300.0f, false);
    EXPECT_EQ (line.getDelaySamples(), 14400);
    EXPECT_FALSE (line.isJumpPending());
}

TEST (DelayLineTarget, JumpLandsExactlyOnTheTargetDistance)
{
    for (const bool reversed : { false, true })
    {
        SCOPED_TRACE (reversed ? "reversed" : "forward");
        Fixture f (48000.0, 500.0f);
        f.line.setReverseRequest (reversed);
        run (f.line, 30000, 0.0f);

        f.line.setTarget (250.0f, true);
        const auto out = impulseResponse (f.line, 12004);

        // From the first call on the heads sit exactly 12000 apart and the read
        // moves one sample per call: no sweep.
        EXPECT_EQ (headDistance (f.line), 12000.0);
        const int first = reversed ? 12000 : 11998;
        EXPECT_EQ (nonZeroCalls (out), (std::vector<int>{ first, first + 1 }));
    }
}

TEST (DelayLineTarget, GlideReadsFasterUntilTheDistanceCloses)
{
    // 500 ms to 250 ms at 48 kHz without a jump: the read runs dist / D samples
    // per call, twice as fast at first (an octave up), easing into one sample per
    // call as the distance closes.
    Fixture f (48000.0, 500.0f);
    run (f.line, 30000);
    ASSERT_EQ (headDistance (f.line), 24000.0);

    f.line.setTarget (250.0f, false);
    const int d = f.line.getDelaySamples();
    ASSERT_EQ (d, 12000);

    int calls = 0;
    double previousDistance = headDistance (f.line);
    double firstStep = 0.0;

    while (wholeDistance (f.line) > d && calls < 40 * d)
    {
        const double before = f.line.getReadPos();
        f.line.process (0.0f);
        const double step = readStep (f.line, before);

        if (calls == 0)
            firstStep = step;

        ASSERT_GT (step, 1.0) << "call " << calls;
        ASSERT_LE (headDistance (f.line), previousDistance) << "call " << calls;
        previousDistance = headDistance (f.line);
        ++calls;
    }

    EXPECT_EQ (firstStep, 2.0);
    // The difference shrinks by about 1 / D per call: roughly ten delay times.
    EXPECT_GT (calls, 5 * d);
    EXPECT_LT (calls, 15 * d);

    const double before = f.line.getReadPos();
    f.line.process (0.0f);
    EXPECT_EQ (readStep (f.line, before), 1.0) << "settled: one sample per call";
}

TEST (DelayLineReverse, SwitchPlaysTheLastDelayTimeBackwardsOnce)
{
    Fixture f (48000.0, 20.0f);
    const int d = f.line.getDelaySamples();
    ASSERT_EQ (d, 960);

    // A ramp of exactly representable values, so every average is exact.
    auto forwardInput = [] (int k) { return static_cast<float> (k + 1) / 4096.0f; };
    auto reversedInput = [] (int k) { return -static_cast<float> (k + 1) / 4096.0f; };
    auto written = [] (float x, float previous) { return (x - previous) * 0.5f + previous; };

    const int n = 3 * d;

    for (int k = 0; k < n; ++k)
        f.line.process (forwardInput (k));

    f.line.setReverseRequest (true);
    double previousWrite = f.line.getWritePos();

    for (int j = 0; j < 2 * d; ++j)
    {
        const float out = f.line.process (reversedInput (j));
        ASSERT_TRUE (f.line.isReversed());

        if (j < d)
        {
            // The last D written samples, most recent first.
            const int k = n - 1 - j;
            ASSERT_EQ (out, written (forwardInput (k), forwardInput (k - 1))) << "call " << j;
        }
        else
        {
            // Then the new input in its own order, D calls late.
            const int k = j - d;
            const float previous = k == 0 ? forwardInput (n - 1) : reversedInput (k - 1);
            ASSERT_EQ (out, written (reversedInput (k), previous)) << "call " << j;
        }

        if (j > 0)
        {
            EXPECT_EQ (previousWrite - f.line.getWritePos(), 1.0) << "both heads move downward, call " << j;
            EXPECT_EQ (headDistance (f.line), static_cast<double> (d)) << "call " << j;
        }

        previousWrite = f.line.getWritePos();
    }
}

TEST (DelayLineLoop, RepeatsWithoutDecay)
{
    // The read sits D - 2 behind the write index, so the loop period is D - 2.
    Fixture f (8000.0, 100.0f);
    const int d = f.line.getDelaySamples();
    ASSERT_EQ (d, 800);
    f.line.setLoop (true);

    const int period = d - 2;
    const auto out = impulseResponse (f.line, 20 * period + 4);

    std::vector<int> expected;

    for (int pass = 1; pass <= 20; ++pass)
    {
        expected.push_back (pass * period);
        expected.push_back (pass * period + 1);
    }

    EXPECT_EQ (nonZeroCalls (out), expected);

    for (const int k : expected)
        EXPECT_EQ (out[(size_t) k], 0.5f) << "call " << k;
}

TEST (DelayLineLoop, AddedInputGrowsUntilClippedAtUnity)
{
    for (const float input : { 0.3f, -0.3f })
    {
        SCOPED_TRACE (input);
        Fixture f (8000.0, 100.0f);
        f.line.setLoop (true);

        const auto out = run (f.line, 10 * f.line.getDelaySamples(), input);
        float largest = 0.0f;

        for (const float y : out)
            largest = std::max (largest, std::abs (y));

        EXPECT_EQ (largest, 1.0f);
        EXPECT_EQ (out.back(), input > 0.0f ? 1.0f : -1.0f);
    }
}

TEST (DelayLineResize, SameLengthChangesNothing)
{
    Fixture resized (44100.0, 300.0f);
    Fixture untouched (44100.0, 300.0f);

    for (int k = 0; k < 20000; ++k)
    {
        const float x = std::sin (0.001f * static_cast<float> (k));
        resized.line.process (x);
        untouched.line.process (x);
    }

    resized.rate.set (44100.0);
    resized.line.resizeForSampleRate();
    EXPECT_EQ (resized.line.getLength(), untouched.line.getLength());
    EXPECT_EQ (resized.line.getReadPos(), untouched.line.getReadPos());
    EXPECT_EQ (resized.line.getWritePos(), untouched.line.getWritePos());

    for (int k = 0; k < 20000; ++k)
    {
        const float x = std::cos (0.003f * static_cast<float> (k));
        ASSERT_EQ (resized.line.process (x), untouched.line.process (x)) << "call " << k;
    }
}

TEST (DelayLineResize, NewLengthKeepsTheSamplesAndRestartsAtTheTarget)
{
    Fixture f (44100.0, 1000.0f);

    // Fill the whole 44.1 kHz buffer with a level.
    run (f.line, 2 * static_cast<int> (f.line.getLength()), 0.25f);

    f.rate.set (96000.0);
    f.line.resizeForSampleRate();
    ASSERT_EQ (f.line.getLength(), 192001u);
    EXPECT_EQ (f.line.getDelaySamples(), 96000);
    EXPECT_EQ (f.line.getReadPos(), 0.0);
    EXPECT_EQ (f.line.getWritePos(), 95999.0);

    // The read starts at index 1: the old samples (indices below 88201) play on,
    // the new part of the buffer is silent; the impulse arrives at D - 2.
    const auto out = impulseResponse (f.line, 96002);

    for (int k = 0; k < 96000; ++k)
    {
        const float expected = k + 1 < 88201 ? 0.25f : 0.0f;
        ASSERT_EQ (out[(size_t) k], k == 95998 || k == 95999 ? 0.5f : expected) << "call " << k;
    }
}

TEST (DelayLineResize, ShorterLengthKeepsTheFirstSamplesAndRestartsAtTheTarget)
{
    Fixture f (96000.0, 1500.0f);
    run (f.line, 300000, 0.5f);

    f.rate.set (22050.0);
    f.line.resizeForSampleRate();
    ASSERT_EQ (f.line.getLength(), 44101u);
    const int d = f.line.getDelaySamples();
    ASSERT_EQ (d, 33075);
    EXPECT_EQ (f.line.getReadPos(), 0.0);
    EXPECT_EQ (f.line.getWritePos(), static_cast<double> (d - 1));

    // The kept samples play on, one sample per call from exactly the target
    // distance.
    for (int k = 0; k < 1000; ++k)
    {
        ASSERT_EQ (f.line.process (0.0f), 0.5f) << "call " << k;
        ASSERT_EQ (headDistance (f.line), static_cast<double> (d)) << "call " << k;
    }
}
