// A state restored into an instance that is already running, as Ardour does
// when it reopens a session: from the next block on the instance sounds
// exactly as a fresh one given the same state, because the lines take up the
// restored delay times with a jump instead of the tape glide. Preset loads
// and automation keep the glide.
#include "ProcessorRig.h"

#include <gtest/gtest.h>

using namespace testing_rig;

namespace
{
constexpr double kRate = 48000.0;

struct Setting
{
    int index;
    float realValue;
};

// A state saved from an instance with these settings (LFO Depth 0: the
// LFO's phase is the instance's own, restored or not).
juce::MemoryBlock stateWith (const std::vector<Setting>& settings)
{
    ProcessorRig source (kRate);
    for (const auto& setting : settings)
        source.set (setting.index, setting.realValue);
    juce::MemoryBlock state;
    source.processor.getStateInformation (state);
    return state;
}

constexpr int kBurst = 4800;
constexpr int kPlayed = 3 * 48000; // the slowest repeat here comes after 2 s

juce::AudioBuffer<float> playedAfterwards (ProcessorRig& rig)
{
    auto buffer = noise (2, kPlayed, 0.5f, 9);
    for (int channel = 0; channel < 2; ++channel)
        buffer.clear (channel, kBurst, kPlayed - kBurst);
    rig.process (buffer);
    return buffer;
}
} // namespace

TEST (StateRestore, ARunningInstanceSoundsAsAFreshOneFromTheNextBlockOn)
{
    using namespace ParamIndex;
    struct Case
    {
        const char* what;
        std::vector<Setting> state;
    } const cases[] = {
        { "free times in Dual",
          { { tempoSync, 0.0f },
            { mode, 1.0f },
            { delayTime1, 350.0f },
            { delayTime2, 137.0f },
            { feedback, -8.0f },
            { ParamIndex::saturation, 30.0f },
            { lowCut, 300.0f },
            { highCut, 6000.0f },
            { mix, 60.0f },
            { width, 80.0f } } },
        { "synced with x2 Time and Ping-Pong",
          { { tempoSync, 1.0f }, { x2Time, 1.0f }, { pingPong, 1.0f }, { feedback, -12.0f } } },
        { "Reverse",
          { { tempoSync, 0.0f }, { delayTime1, 90.0f }, { reverse, 1.0f }, { feedback, -10.0f } } },
    };

    for (const auto& c : cases)
    {
        const auto state = stateWith (c.state);

        ProcessorRig fresh (kRate);
        fresh.processor.setStateInformation (state.getData(), (int) state.getSize());

        // Running, silent, with other delay times, one of them still gliding.
        ProcessorRig running (kRate);
        running.setFreeTimes (900.0f, 40.0f);
        running.runSilence (24000);
        running.set (delayTime1, 600.0f);
        running.runSilence (3000);
        running.processor.setStateInformation (state.getData(), (int) state.getSize());

        const auto expected = playedAfterwards (fresh);
        const auto actual = playedAfterwards (running);
        ASSERT_GT (expected.getMagnitude (0, kBurst, kPlayed - kBurst), 0.01f) << c.what << ": no echoes";
        for (int channel = 0; channel < 2; ++channel)
            for (int k = 0; k < expected.getNumSamples(); ++k)
                ASSERT_EQ (actual.getSample (channel, k), expected.getSample (channel, k))
                    << c.what << ", channel " << channel << ", sample " << k;
    }
}

TEST (StateRestore, PresetsAndAutomationStillGlide)
{
    // From 900 ms to 300 ms: after one block a jump sits at the new distance,
    // a glide has only begun to close it.
    const auto targetSamples = 300.0 * kRate / 1000.0;
    struct Case
    {
        const char* what;
        bool jumps;
    } const cases[] = { { "state restore", true }, { "preset text", false }, { "automation", false } };

    for (const auto& c : cases)
    {
        ProcessorRig rig (kRate);
        rig.setFreeTimes (900.0f, 900.0f);
        rig.runSilence (48000);

        ProcessorRig source (kRate);
        source.setFreeTimes (300.0f, 300.0f);
        juce::MemoryBlock state;
        source.processor.getStateInformation (state);

        if (std::string (c.what) == "state restore")
            rig.processor.setStateInformation (state.getData(), (int) state.getSize());
        else if (std::string (c.what) == "preset text")
            ASSERT_TRUE (rig.processor.loadPresetText (source.processor.getPresetText()));
        else
            rig.set (ParamIndex::delayTime1, 300.0f);

        rig.runSilence (512);
        const double distance = headDistance (rig.path().getDelayLine1());
        if (c.jumps)
            EXPECT_NEAR (distance, targetSamples, 2.0) << c.what;
        else
            EXPECT_GT (distance, targetSamples + 1000.0) << c.what << ": still gliding";
    }
}
