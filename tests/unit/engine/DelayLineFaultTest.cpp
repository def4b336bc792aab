// Faults of the straightforward single-precision line, each pinned by a case
// that the faulty line fails.

#include "DelayLineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
struct GlideCase
{
    const char* reason;
    double rateHz;
    float fromMs;
    float toMs;
};

// With float positions the small speed corrections round away once the read
// position is a few thousand samples into the buffer, and the glide stalls
// short of the target.
const GlideCase kGlides[] = {
    { "500 to 250 ms at 48 kHz: float positions stall samples short", 48000.0, 500.0f, 250.0f },
    { "synced 2000 ms at 96 kHz after a tempo change from 120 to 128 BPM", 96000.0, 2000.0f, 1875.0f },
    { "a small LFO swing at the longest delay", 96000.0, 2000.0f, 1999.0f },
    { "a longer target glides down in pitch and settles too", 44100.0, 250.0f, 500.0f },
};
} // namespace

TEST (DelayLineFaults, GlidesSettleOnTheTarget)
{
    for (const auto& c : kGlides)
    {
        SCOPED_TRACE (c.reason);
        SampleRate rate;
        rate.set (c.rateHz);
        DelayLine line (rate);
        line.setTarget (c.fromMs, true);
        line.clear();
        run (line, 1000);

        line.setTarget (c.toMs, false);
        const int d = line.getDelaySamples();

        // The difference shrinks by about 1 / D per call until the whole-sample
        // distance equals D and the read moves exactly one sample per call.
        int calls = 0;

        while (wholeDistance (line) != d && calls < 20 * d)
        {
            line.process (0.0f);
            ++calls;
        }

        if (wholeDistance (line) != d)
        {
            ADD_FAILURE() << "stalled at " << wholeDistance (line) << " samples for " << d;
            continue;
        }

        const double before = line.getReadPos();
        line.process (0.0f);
        EXPECT_EQ (readStep (line, before), 1.0);

        // And it stays within a sample of the target for a whole buffer pass.
        for (std::uint32_t k = 0; k < line.getLength(); ++k)
        {
            line.process (0.0f);
            ASSERT_LT (std::abs (headDistance (line) - d), 1.0) << "call " << k;
        }
    }
}

namespace
{
struct EdgeCase
{
    const char* reason;
    double readPos;
    double writePos;
};

// At 48 kHz and 4 ms, D = 192: a reversed line at distance 1 steps by 1 / 192.
const double kStep = 1.0 / 192.0;

const EdgeCase kEdges[] = {
    // b - s is a hair below 0, and adding L rounds to exactly L.
    { "reversed read a hair below 0", std::nextafter (kStep, 0.0), 0.0 },
    // w0 - 1 is a hair below 0, and adding L rounds to exactly L.
    { "reversed write a hair below 0", 0.5, std::nextafter (1.0, 0.0) },
};
} // namespace

TEST (DelayLineFaults, ReversedPositionsNeverRoundUpToTheLength)
{
    for (const auto& c : kEdges)
    {
        SCOPED_TRACE (c.reason);
        SampleRate rate;
        rate.set (48000.0);
        DelayLine line (rate);
        line.setTarget (4.0f, true);
        ASSERT_EQ (line.getDelaySamples(), 192);
        DelayLineTestAccess::place (line, c.readPos, c.writePos, true);

        line.process (0.25f);
        const double len = line.getLength();
        EXPECT_GE (line.getReadPos(), 0.0);
        EXPECT_LT (line.getReadPos(), len);
        EXPECT_GE (line.getWritePos(), 0.0);
        EXPECT_LT (line.getWritePos(), len);
        EXPECT_TRUE (std::isfinite (line.getOutput()));
    }
}

TEST (DelayLineFaults, ResetInReverseStartsAtTheTargetDistance)
{
    // A reset that placed the heads for the forward direction would leave a
    // reversed line at distance L - D, sweeping at about three times speed.
    for (const bool byResize : { false, true })
    {
        SCOPED_TRACE (byResize ? "resize to a new rate" : "clear");
        SampleRate rate;
        rate.set (44100.0);
        DelayLine line (rate);
        line.setTarget (500.0f, true);
        line.setReverseRequest (true);
        run (line, 30000, 0.1f);
        ASSERT_TRUE (line.isReversed());

        if (byResize)
        {
            rate.set (48000.0);
            line.resizeForSampleRate();
        }
        else
        {
            line.clear();
        }

        const int d = line.getDelaySamples();
        ASSERT_EQ (d, byResize ? 24000 : 22050);
        ASSERT_TRUE (line.isJumpPending());

        // From the first call on: exactly the target distance, one sample per call.
        std::vector<float> out{ line.process (1.0f) };
        EXPECT_EQ (headDistance (line), static_cast<double> (d));
        const double first = line.getReadPos();

        for (int k = 1; k < d + 4; ++k)
            out.push_back (line.process (0.0f));

        EXPECT_EQ (headDistance (line), static_cast<double> (d));
        EXPECT_EQ (readStep (line, first), static_cast<double> (d + 3));

        if (byResize) // a resize keeps the old audio; its impulse is written whole
            EXPECT_EQ (out[(size_t) d], 0.5f);
        else // a clear keeps the last input, so the first half of the impulse is larger
            EXPECT_EQ (nonZeroCalls (out), (std::vector<int>{ d, d + 1 }));
    }
}

TEST (DelayLineFaults, ReversedWriteSkipsNoIndex)
{
    // Wrapping the reversed write index to L instead of stepping on by L skips
    // index L - 2 once per pass, which then plays stale audio: a click.
    struct
    {
        double rateHz;
        float delayMs;
    } cases[] = { { 8000.0, 4.0f }, { 44100.0, 1000.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rateHz);
        SampleRate rate;
        rate.set (c.rateHz);
        DelayLine line (rate);
        line.setTarget (c.delayMs, true);
        line.setReverseRequest (true);

        const int len = static_cast<int> (line.getLength());
        run (line, 2 * len, 1.0f);

        // Every index has been written with the level, so one full pass of the
        // read head hears nothing else.
        const auto out = run (line, len, 1.0f);

        for (int k = 0; k < len; ++k)
            ASSERT_EQ (out[(size_t) k], 1.0f) << "call " << k;

        for (const float v : DelayLineTestAccess::buffer (line))
            ASSERT_EQ (v, 1.0f);
    }
}

namespace
{
struct LimitCase
{
    const char* reason;
    double rateHz;
    float delayMs;
    int expectedD;
};

const LimitCase kLimits[] = {
    { "4 ms at 100 Hz is 0.4 samples: held at 1", 100.0, 4.0f, 1 },
    { "4 ms at 200 Hz is 0.8 samples: held at 1", 200.0, 4.0f, 1 },
    { "4 ms at 1 kHz is 4 samples", 1000.0, 4.0f, 4 },
    { "a negative time is held at 1", 44100.0, -10.0f, 1 },
    { "not a number is held at 1", 44100.0, std::numeric_limits<float>::quiet_NaN(), 1 },
    { "past the capacity is held at L - 1", 44100.0, 5000.0f, 88200 },
    { "infinity is held at L - 1", 44100.0, std::numeric_limits<float>::infinity(), 88200 },
};
} // namespace

TEST (DelayLineFaults, DelayIsAtLeastOneSampleAndShorterThanTheBuffer)
{
    for (const auto& c : kLimits)
    {
        SCOPED_TRACE (c.reason);
        SampleRate rate;
        rate.set (c.rateHz);
        DelayLine line (rate);
        line.setTarget (c.delayMs, true);
        EXPECT_EQ (line.getDelaySamples(), c.expectedD);

        // A zero D would make the read step infinite.
        for (const bool reversed : { false, true, false })
        {
            line.setReverseRequest (reversed);

            for (int k = 0; k < 3000; ++k)
            {
                const float y = line.process (k % 7 == 0 ? 1.0f : 0.0f);
                ASSERT_TRUE (std::isfinite (y));
                ASSERT_GE (line.getReadPos(), 0.0);
                ASSERT_LT (line.getReadPos(), static_cast<double> (line.getLength()));
            }
        }
    }
}

TEST (DelayLineFaults, ResizeRecomputesDAtLeastOne)
{
    SampleRate rate;
    rate.set (44100.0);
    DelayLine line (rate);
    line.setTarget (4.0f, true);

    rate.set (100.0);
    line.resizeForSampleRate();
    EXPECT_EQ (line.getLength(), 201u);
    EXPECT_EQ (line.getDelaySamples(), 1);
    EXPECT_EQ (line.getWritePos(), 0.0);
}
