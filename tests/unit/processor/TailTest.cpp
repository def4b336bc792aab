// The tail the processor reports: it follows the controls and the host tempo,
// and hosts are told when it changes, from the message thread.
#include "ProcessorRig.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testing_rig;

namespace
{
constexpr double kInfinite = std::numeric_limits<double>::infinity();

struct TailAnnouncements final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // ChangeDetails has no flag of its own for the tail, so a tail change is counted under
        // latencyChanged.
        if (details.latencyChanged)
        {
            ++count;
            // Once false it stays false, so a single call from another thread fails the test.
            onMessageThread = onMessageThread && juce::MessageManager::existsAndIsCurrentThread();
        }
    }

    int count = 0;
    bool onMessageThread = true;
};
} // namespace

TEST (Tail, FollowsTheControlsAndTheHostTempo)
{
    ProcessorRig rig;
    rig.setFreeTimes (1000.0f, 1000.0f);
    rig.set (ParamIndex::feedback, -30.0f);
    EXPECT_EQ (rig.processor.getTailLengthSeconds(), 8.0) << "5.5 s of repeats, up to the next power of two";

    rig.set (ParamIndex::feedback, -3.0f);
    EXPECT_EQ (rig.processor.getTailLengthSeconds(), kInfinite)
        << "the repeats grow until the clip holds them";

    rig.set (ParamIndex::feedback, -30.0f);
    rig.set (ParamIndex::loop, 1.0f);
    EXPECT_EQ (rig.processor.getTailLengthSeconds(), kInfinite) << "Loop";
    // Loop goes off again, or its infinite tail would hide the effect of the tempo below.
    rig.set (ParamIndex::loop, 0.0f);

    // Four beats on both lines: the tempo comes with the blocks.
    rig.set (ParamIndex::tempoSync, 1.0f);
    // Four beats last 1000 ms at 240 BPM, since a beat is 250 ms, and 4000 ms at 60 BPM. The hold
    // at 2000 ms doubles the first delay, which moves the report one power of two up, from 8 to
    // 16.
    rig.setDivision (ParamIndex::delayTime1, 15);
    rig.setDivision (ParamIndex::delayTime2, 15);
    rig.playHead.bpm = 240.0;
    rig.runSilence (512);
    EXPECT_EQ (rig.processor.getTailLengthSeconds(), 8.0) << "1000 ms at 240 BPM";
    rig.playHead.bpm = 60.0;
    rig.runSilence (512);
    EXPECT_EQ (rig.processor.getTailLengthSeconds(), 16.0) << "4000 ms at 60 BPM, held at 2000 ms";
    rig.playHead.bpm = std::nullopt;
    rig.runSilence (512);
    EXPECT_EQ (rig.processor.getTailLengthSeconds(), 16.0) << "no tempo: the last one stays";
}

TEST (Tail, HostsAreToldOnTheMessageThreadWhenTheReportedTailChanges)
{
    ProcessorRig rig;
    rig.setFreeTimes (1000.0f, 1000.0f);
    rig.set (ParamIndex::feedback, -30.0f);
    TailAnnouncements told;
    // Delivers whatever the setup above left queued before the listener is added, so the count
    // starts from the first step.
    testsupport::pumpMessages (50);
    rig.processor.addListener (&told);

    // The steps build on each other and must stay in order: Loop off reports 8 s, not 16 s,
    // because Feedback went to -30 dB while looping.
    struct Step
    {
        const char* what;
        int index;
        float value;
        int announcements; // in all, after this step
    } const steps[] = {
        { "-12 dB: 8 s to 16 s", ParamIndex::feedback, -12.0f, 1 },
        { "-13 dB: still 16 s, nothing to tell", ParamIndex::feedback, -13.0f, 1 },
        { "Loop: infinite", ParamIndex::loop, 1.0f, 2 },
        { "Feedback while looping: still infinite", ParamIndex::feedback, -30.0f, 2 },
        { "Loop off: 8 s", ParamIndex::loop, 0.0f, 3 },
    };

    for (const auto& step : steps)
    {
        rig.set (step.index, step.value);
        // Announcements arrive through the message queue, so without pumping here the count would
        // be read before they are delivered.
        testsupport::pumpMessages (60);
        EXPECT_EQ (told.count, step.announcements) << step.what;
    }
    EXPECT_TRUE (told.onMessageThread);
    // The listener is a local destroyed before the rig, so it must be removed or the processor
    // would keep a dangling pointer.
    rig.processor.removeListener (&told);
}
