// The audio thread reads process values while another thread writes. Every
// read must be a value the parameter can really hold: a synced delay time is a
// division's length in beats, an unsynced one milliseconds in range, never a
// division index read as milliseconds or the reverse.

#include "params/ParameterManager.h"
#include "params/TempoDivisions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ParamIndex;

namespace
{
bool isDivisionLength (float beats)
{
    for (const auto& division : TempoDivisions::kDivisions)
        if (division.beats == beats)
            return true;
    return false;
}
} // namespace

TEST (ParameterConcurrency, DelayTimeReadsNeverMixMillisecondsAndBeats)
{
    ParameterManager manager;
    std::atomic<bool> done{ false };

    std::thread writer (
        [&]
        {
            for (int i = 0; i < 200000; ++i)
            {
                manager.setSynced (delayTime1, (i & 1) != 0);
                manager.setNormalizedValue (delayTime1, static_cast<float> (i % 97) / 96.0f);
                manager.setNormalizedValue (width, static_cast<float> (i % 5) / 4.0f);
            }
            done.store (true);
        });

    long reads = 0;
    long badReads = 0;
    while (!done.load() || reads < 1000)
    {
        bool synced = false;
        const float value = manager.getProcessValueWithSync (delayTime1, synced);
        const bool valid = synced ? isDivisionLength (value) : (value >= 4.0f && value <= 1000.0f);
        badReads += valid ? 0 : 1;
        const float width = manager.getProcessValue (ParamIndex::width);
        badReads += (width >= 0.0f && width <= 1.0f) ? 0 : 1;
        ++reads;
    }
    writer.join();
    EXPECT_EQ (0, badReads) << "out of " << reads << " reads";
}
