// Every index the line computes must stay inside its buffer, whatever the rate,
// the target, the direction and the moment a direction change comes. Run under
// AddressSanitizer an out-of-bounds access fails at once; without it the
// positions are checked after every call (each index is derived from them).

#include "DelayLineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
// A small fixed generator, so every run and every platform sees the same
// sequence.
class Random
{
public:
    explicit Random (std::uint64_t seed) noexcept
        : state (seed)
    {
    }

    std::uint32_t next() noexcept
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t> (state >> 33);
    }

    // Uniform in [lo, hi].
    float uniform (float lo, float hi) noexcept
    {
        return lo + (hi - lo) * static_cast<float> (next() & 0xffffff) / static_cast<float> (0xffffff);
    }

    bool chance (std::uint32_t percent) noexcept { return next() % 100 < percent; }

private:
    std::uint64_t state;
};

// Checks the positions left by the last call and the indices they give.
::testing::AssertionResult insideBuffer (const DelayLine& line)
{
    const double len = line.getLength();
    const double r = line.getReadPos();
    const double w = line.getWritePos();

    if (!(r >= 0.0 && r < len))
        return ::testing::AssertionFailure() << "read position " << r << " outside 0.." << len;

    if (!(w >= 0.0 && w < len))
        return ::testing::AssertionFailure() << "write position " << w << " outside 0.." << len;

    const int i = static_cast<int> (r);

    if (i < 0 || i >= static_cast<int> (len))
        return ::testing::AssertionFailure() << "read index " << i;

    if (!(std::abs (line.getOutput()) <= 1.0f))
        return ::testing::AssertionFailure() << "output " << line.getOutput() << " from inputs within 1";

    return ::testing::AssertionSuccess();
}

const double kRates[] = { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
} // namespace

TEST (DelayLineBounds, RandomTargetsDirectionsAndLoopsAtEveryRate)
{
    Random random (0x5eed);

    for (const double rateHz : kRates)
    {
        SCOPED_TRACE (rateHz);
        SampleRate rate;
        rate.set (rateHz);
        DelayLine line (rate);

        float baseMs = 1000.0f;
        float lfoPhase = 0.0f;

        for (int block = 0; block < 4000; ++block)
        {
            // A new base time now and then, jumping or gliding; an LFO swing of up
            // to 50 ms moves the target at every block; clamped as the caller does.
            if (random.chance (8))
                baseMs = random.uniform (4.0f, 2000.0f);

            lfoPhase += 0.05f;
            const float ms = std::min (2000.0f, std::max (4.0f, baseMs + 50.0f * std::sin (lfoPhase)));
            line.setTarget (ms, random.chance (10));

            // Direction changes land in the middle of glides.
            if (random.chance (12))
                line.setReverseRequest (!line.isReversed());

            if (random.chance (3))
                line.setLoop (random.chance (50));

            if (random.chance (1))
                line.clear();

            const int samples = 1 + static_cast<int> (random.next() % 256);

            for (int k = 0; k < samples; ++k)
            {
                line.process (random.uniform (-1.0f, 1.0f));
                ASSERT_TRUE (insideBuffer (line)) << "block " << block << ", call " << k;
            }
        }
    }
}

TEST (DelayLineBounds, ExtremeTargetsWithRapidReversals)
{
    // Alternating between the shortest and longest delay makes the widest
    // glides and the largest read steps; reversing every few calls hands the
    // write head a fractional read position again and again.
    Random random (0xfeed);

    for (const double rateHz : kRates)
    {
        SCOPED_TRACE (rateHz);
        SampleRate rate;
        rate.set (rateHz);
        DelayLine line (rate);

        for (int block = 0; block < 1000; ++block)
        {
            line.setTarget (block % 2 == 0 ? 4.0f : 2000.0f, random.chance (20));

            for (int k = 0; k < 200; ++k)
            {
                if (random.chance (5))
                    line.setReverseRequest (!line.isReversed());

                line.process (random.uniform (-1.0f, 1.0f));
                ASSERT_TRUE (insideBuffer (line)) << "block " << block << ", call " << k;
            }
        }
    }
}

TEST (DelayLineBounds, OneLineThroughEveryRateChange)
{
    // A line that lives through rate changes keeps valid positions across each
    // resize, in both directions and mid-glide.
    Random random (0xbeef);
    SampleRate rate;
    DelayLine line (rate);

    for (int round = 0; round < 3; ++round)
    {
        for (const double rateHz : kRates)
        {
            SCOPED_TRACE (rateHz);
            rate.set (rateHz);
            line.resizeForSampleRate();
            ASSERT_TRUE (insideBuffer (line));

            for (int block = 0; block < 60; ++block)
            {
                line.setTarget (random.uniform (4.0f, 2000.0f), random.chance (30));
                line.setReverseRequest (random.chance (50));

                for (int k = 0; k < 128; ++k)
                {
                    line.process (random.uniform (-1.0f, 1.0f));
                    ASSERT_TRUE (insideBuffer (line)) << "block " << block << ", call " << k;
                }
            }
        }
    }
}
