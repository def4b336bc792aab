// The controls that another thread may set while the audio thread runs. Under
// ThreadSanitizer these show that nothing else is shared.

#include "DelayLineTestSupport.h"
#include "dsp/Lfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The writer flips the rate between 0.01 and 5 Hz while this thread advances, so a step may pick
// up either one; value and phase must stay in range with both.
TEST (DspThreads, LfoRateChangesWhileAdvancing)
{
    SampleRate rate;
    Lfo lfo (rate);
    std::atomic<bool> done{ false };

    std::thread writer (
        [&]
        {
            for (int k = 0; k < 20000; ++k)
                lfo.setRate (k % 2 == 0 ? 0.01f : 5.0f);

            // A last rate that the loop never sets, so the checks after the join pass only if this
            // final store got through.
            lfo.setRate (2.0f);
            done.store (true);
        });

    while (!done.load())
    {
        const float v = lfo.advance();
        ASSERT_LE (std::abs (v), 1.0f);
        ASSERT_GE (lfo.getPhase(), 0.0f);
        ASSERT_LE (lfo.getPhase(), 1.0f);
    }

    writer.join();
    EXPECT_EQ (lfo.getRate(), 2.0f);
    EXPECT_EQ (lfo.getIncrement(), 2.0f * rate.invSampleRate());
}

TEST (DspThreads, DelayLineSwitchesWhileProcessing)
{
    SampleRate rate;
    DelayLine line (rate);
    line.setTarget (20.0f, true);
    std::atomic<bool> done{ false };

    std::thread writer (
        [&]
        {
            for (int k = 0; k < 20000; ++k)
            {
                // Divisors 3 and 5 take the two switches through all four combinations: k = 0 sets
                // both, 3 only reverse, 5 only loop, 1 neither.
                line.setReverseRequest (k % 3 == 0);
                line.setLoop (k % 5 == 0);
            }

            line.setReverseRequest (true);
            line.setLoop (false);
            done.store (true);
        });

    while (!done.load())
    {
        line.process (0.5f);
        ASSERT_LT (line.getReadPos(), static_cast<double> (line.getLength()));
        ASSERT_LT (line.getWritePos(), static_cast<double> (line.getLength()));
    }

    writer.join();
    // The loop may have made its last call before the writer's final request, so one more call
    // after the join gives the line the chance to take it up.
    line.process (0.0f);
    EXPECT_TRUE (line.isReversed());
}
