/*
 * Checks that a delay line which cannot get its buffer drops to length zero and plays silence
 * instead of throwing, and that a later resize can revive it. Large allocations are made to fail
 * during construction or resize, or the rate asks for an impossible length. One shared helper then
 * exercises the empty line.
 */
#include "AllocationFailure.h"
#include "DelayLineTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Larger than anything but a delay buffer (44.1 kHz: 352804 bytes).
constexpr std::size_t kBufferSized = 100000;

void expectSilentAndValid (DelayLine& line)
{
    EXPECT_EQ (line.getLength(), 0u);
    EXPECT_TRUE (DelayLineTestAccess::buffer (line).empty());

    line.setTarget (500.0f, true);
    line.clear();

    for (const bool reversed : { false, true })
    {
        line.setReverseRequest (reversed);
        line.setLoop (reversed);

        for (int k = 0; k < 100; ++k)
            ASSERT_EQ (line.process (k % 2 == 0 ? 1.0f : -1.0f), 0.0f);
    }
}
} // namespace

TEST (DelayLineAllocation, FailedConstructionLeavesASilentLine)
{
    SampleRate rate;
    std::optional<DelayLine> line;

    {
        FailLargeAllocations outOfMemory (kBufferSized);
        EXPECT_NO_THROW (line.emplace (rate));
    }

    EXPECT_EQ (line->getMaxDelayMs(), 2000u);
    expectSilentAndValid (*line);

    // The next rate change tries again and the line works.
    rate.set (48000.0);
    line->resizeForSampleRate();
    EXPECT_EQ (line->getLength(), 96001u);
    // The silence check ends with reverse and loop on; the forward timing below needs both off.
    line->setReverseRequest (false);
    line->setLoop (false);
    line->setTarget (100.0f, true);
    line->clear();
    const auto out = impulseResponse (*line, 4800);
    // 100 ms at 48 kHz gives D = 4800, and the impulse comes out as two halves at D - 2 and D - 1.
    EXPECT_EQ (nonZeroCalls (out), (std::vector<int>{ 4798, 4799 }));
}

TEST (DelayLineAllocation, FailedResizeLeavesASilentLine)
{
    SampleRate rate;
    DelayLine line (rate);
    // Leaves a level in the buffer, so old audio surviving the failed resize would break the
    // zero-output check.
    run (line, 50000, 0.5f);

    rate.set (96000.0);
    {
        FailLargeAllocations outOfMemory (kBufferSized);
        EXPECT_NO_THROW (line.resizeForSampleRate());
    }

    expectSilentAndValid (line);
}

TEST (DelayLineAllocation, AbsurdRatesAreNotAllocated)
{
    // 2000 ms at 10 GHz would be 2e10 samples: not even tried.
    SampleRate rate;
    DelayLine line (rate);
    rate.set (1.0e10);
    line.resizeForSampleRate();
    expectSilentAndValid (line);

    rate.set (44100.0);
    line.resizeForSampleRate();
    EXPECT_EQ (line.getLength(), 88201u);
}
