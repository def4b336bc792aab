// The delay line runs its common case inline and everything else through the
// general path. Both must agree bit for bit: two lines fed the same input and
// the same control changes, one through process and one only through the
// general path, must stay identical in every output and every buffer sample.

#include "DelayLineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace
{
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

TEST (DelayLineFastPath, AgreesWithTheGeneralPathBitForBit)
{
    struct Case
    {
        const char* what;
        double rate;
        int calls;
        int changeEvery; // calls between control changes
    } const cases[] = {
        { "glides, turns and loops at 48 kHz", 48000.0, 400000, 512 },
        { "rapid changes at 44.1 kHz", 44100.0, 200000, 37 },
        { "short delays at 96 kHz", 96000.0, 200000, 4096 },
    };

    for (const auto& c : cases)
    {
        SampleRate rate;
        rate.set (c.rate);
        DelayLine fast (rate);
        DelayLine general (rate);
        std::mt19937 random (17);
        std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
        std::uniform_real_distribution<float> milliseconds (4.0f, 2000.0f);

        for (int call = 0; call < c.calls; ++call)
        {
            if (call % c.changeEvery == 0)
            {
                const auto choice = random() % 8;
                const float ms = choice < 2 ? 4.0f + (float) (random() % 40) : milliseconds (random);
                const bool jump = (random() % 4) == 0;
                fast.setTarget (ms, jump);
                general.setTarget (ms, jump);
                if (choice == 5)
                {
                    // Back to an integral write position: after a turn during
                    // a glide it stays fractional, and the inline case idle.
                    fast.clear();
                    general.clear();
                }
                if (choice >= 5 && choice <= 6)
                {
                    const bool reverse = !fast.isReversed();
                    fast.setReverseRequest (reverse);
                    general.setReverseRequest (reverse);
                }
                if (choice == 7)
                {
                    const bool loop = (random() % 2) == 0;
                    fast.setLoop (loop);
                    general.setLoop (loop);
                }
            }

            const float x = (call / 3000) % 3 == 0 ? 0.0f : sample (random);
            const float a = fast.process (x);
            const float b = DelayLineTestAccess::processGeneral (general, x);
            ASSERT_TRUE (sameBits (a, b)) << c.what << ", call " << call << ": " << a << " against " << b;
        }

        EXPECT_EQ (fast.getReadPos(), general.getReadPos()) << c.what;
        EXPECT_EQ (fast.getWritePos(), general.getWritePos()) << c.what;
        EXPECT_EQ (DelayLineTestAccess::buffer (fast), DelayLineTestAccess::buffer (general)) << c.what;
    }
}
