// What a parameter write leaves in the signal path at the next block start:
// the gains are "dB to gain" of the real value, the Mix law, Loop's hold on the feedback gain, and
// the resets of prepareToPlay and releaseResources.

#include "ProcessorRig.h"

#include <gtest/gtest.h>

using namespace testing_rig;

namespace
{
float dbToGain (float db)
{
    return (float) std::pow (10.0, db * 0.05);
}

// The signal path after a block of no samples: the controls taken up.
const SignalPath& atBlockStart (Calvendrio2AudioProcessor& processor)
{
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (empty, midi);
    return processor.getSignalPath();
}
} // namespace

TEST (SignalReactions, ANewInstanceStartsFromTheDefaults)
{
    Calvendrio2AudioProcessor processor;
    const auto& path = atBlockStart (processor);

    EXPECT_EQ (path.getInputGain(), 1.0f) << "Input Drive 0 dB";
    EXPECT_FLOAT_EQ (path.getDryGain(), 0.75f) << "Mix 50 %, Output Level 0 dB";
    EXPECT_FLOAT_EQ (path.getWetGain(), 0.75f);
    EXPECT_NEAR (path.getFeedbackGain(), 0.0316228f, 1.0e-6f) << "Feedback at its bottom, -30 dB";
    EXPECT_FLOAT_EQ (path.getLfo().getRate(),
                     processor.getParameterManager().getRealValue (ParamIndex::lfoRate));
}

TEST (SignalReactions, GainsAreDecibelsToGainOfTheRealValue)
{
    struct Case
    {
        const char* what;
        int index;
        float db;
        float (*gainOf) (const SignalPath&);
        float expected;
    } const cases[] = {
        { "Input Drive at its bottom", ParamIndex::inputDrive, -80.0f,
          [] (const SignalPath& p) { return p.getInputGain(); }, 1.0e-4f },
        { "Input Drive at its top", ParamIndex::inputDrive, 3.0f,
          [] (const SignalPath& p) { return p.getInputGain(); }, 1.4125376f },
        { "Input Drive -12 dB", ParamIndex::inputDrive, -12.0f,
          [] (const SignalPath& p) { return p.getInputGain(); }, 0.25118864f },
        { "Feedback at its bottom", ParamIndex::feedback, -30.0f,
          [] (const SignalPath& p) { return p.getFeedbackGain(); }, 0.031622777f },
        { "Feedback -3 dB", ParamIndex::feedback, -3.0f,
          [] (const SignalPath& p) { return p.getFeedbackGain(); }, 0.70794576f },
        { "Feedback at its top", ParamIndex::feedback, 0.0f,
          [] (const SignalPath& p) { return p.getFeedbackGain(); }, 1.0f },
        { "Output Level at its bottom", ParamIndex::outputLevel, -40.0f,
          [] (const SignalPath& p) { return p.getOutputGain(); }, 0.01f },
        { "Output Level at its top", ParamIndex::outputLevel, 3.0f,
          [] (const SignalPath& p) { return p.getOutputGain(); }, 1.4125376f },
    };

    for (const auto& c : cases)
    {
        Calvendrio2AudioProcessor processor;
        auto& manager = processor.getParameterManager();
        processor.setParameter (c.index, manager.toNormalized (c.index, c.db));
        const float real = manager.getRealValue (c.index);
        ASSERT_NEAR (real, c.db, 1.0e-4f) << c.what;

        EXPECT_FLOAT_EQ (c.gainOf (atBlockStart (processor)), dbToGain (real)) << c.what;
        EXPECT_NEAR (c.gainOf (processor.getSignalPath()), c.expected, 1.0e-5f * std::max (1.0f, c.expected))
            << c.what;
    }
}

TEST (SignalReactions, MixLawAndOutputLevel)
{
    struct Case
    {
        float mixPercent;
        float outputDb;
        float dry;
        float wet;
    } const cases[] = {
        { 0.0f, 0.0f, 1.0f, 0.0f },
        { 50.0f, 0.0f, 0.75f, 0.75f },
        { 100.0f, 0.0f, 0.0f, 1.0f },
        { 25.0f, 0.0f, 0.9375f, 0.4375f },
        { 75.0f, 0.0f, 0.4375f, 0.9375f },
        // Output Level scales both in proportion, without a Mix change.
        { 50.0f, -6.0f, 0.75f * dbToGain (-6.0f), 0.75f * dbToGain (-6.0f) },
        { 25.0f, 3.0f, 0.9375f * dbToGain (3.0f), 0.4375f * dbToGain (3.0f) },
    };

    for (const auto& c : cases)
    {
        Calvendrio2AudioProcessor processor;
        auto& manager = processor.getParameterManager();
        processor.setParameter (ParamIndex::mix, manager.toNormalized (ParamIndex::mix, c.mixPercent));
        processor.setParameter (ParamIndex::outputLevel,
                                manager.toNormalized (ParamIndex::outputLevel, c.outputDb));

        const auto& path = atBlockStart (processor);
        EXPECT_NEAR (path.getDryGain(), c.dry, 2.0e-6f) << c.mixPercent << " %, " << c.outputDb << " dB";
        EXPECT_NEAR (path.getWetGain(), c.wet, 2.0e-6f) << c.mixPercent << " %, " << c.outputDb << " dB";
    }
}

TEST (SignalReactions, LoopHoldsTheFeedbackGainAtZeroAndRestoresTheCurrentFeedback)
{
    ProcessorRig rig;
    rig.set (ParamIndex::feedback, -6.0f);
    rig.startBlock();
    const float minus6 = rig.path().getFeedbackGain();
    ASSERT_NEAR (minus6, 0.5011872f, 1.0e-5f);

    rig.set (ParamIndex::loop, 1.0f);
    rig.startBlock();
    EXPECT_EQ (rig.path().getFeedbackGain(), 0.0f);

    rig.set (ParamIndex::feedback, -3.0f);
    rig.startBlock();
    EXPECT_EQ (rig.path().getFeedbackGain(), 0.0f) << "a Feedback change while looping stays silent";

    rig.set (ParamIndex::loop, 0.0f);
    rig.startBlock();
    EXPECT_FLOAT_EQ (rig.path().getFeedbackGain(),
                     dbToGain (rig.manager().getRealValue (ParamIndex::feedback)));
}

TEST (SignalReactions, LoopRepeatsTheBufferWithoutFeedback)
{
    // Normal routing, Feedback at its top: only the loop flag keeps the lines
    // from running away, and silence keeps repeating what was recorded.
    ProcessorRig rig;
    rig.setFreeTimes (50.0f, 50.0f);
    rig.set (ParamIndex::mix, 100.0f);
    rig.set (ParamIndex::feedback, 0.0f);
    rig.set (ParamIndex::loop, 1.0f);

    auto burst = sineBurst (2, 2400, 1000.0f, 48000.0, 1200, 0.2f);
    rig.process (burst);

    juce::AudioBuffer<float> tail (2, 48000);
    tail.clear();
    rig.process (tail);

    const float first = peakIn (tail, 0, 0, 2400);
    const float last = peakIn (tail, 0, 48000 - 2400, 2400);
    EXPECT_GT (first, 0.1f);
    EXPECT_GT (last, 0.5f * first) << "the loop holds its content (the filters shape it on every pass)";
    EXPECT_LT (last, 1.5f * first) << "and, without feedback, does not grow";
}

// Loop holds the content for ever, so anything a reset leaves behind would
// keep sounding. The burst is followed by silence: with Loop on the lines then
// hear exactly 0.
juce::AudioBuffer<float> heldLoop (ProcessorRig& rig)
{
    rig.setFreeTimes (50.0f, 50.0f);
    rig.set (ParamIndex::mix, 100.0f);
    rig.set (ParamIndex::loop, 1.0f);
    auto signal = sineBurst (2, 9600, 700.0f, 48000.0, 2400, 0.5f);
    rig.process (signal);
    return signal;
}

TEST (SignalReactions, PrepareToPlayClearsHistoriesAndKeepsTheLowCut)
{
    ProcessorRig rig (48000.0);
    rig.set (ParamIndex::lowCut, 700.0f);
    heldLoop (rig);
    const float lowCut = rig.path().getLowCutHz();
    EXPECT_NEAR (lowCut, 700.0f, 7.0f);

    rig.prepare (48000.0); // the same rate
    EXPECT_EQ (rig.path().getLowCutHz(), lowCut);

    juce::AudioBuffer<float> silence (2, 48000);
    silence.clear();
    rig.process (silence);
    EXPECT_EQ (silence.getMagnitude (0, silence.getNumSamples()), 0.0f) << "nothing of the loop comes back";
}

TEST (SignalReactions, PrepareToPlayLeavesNothingOfTheLastInputOrRepeat)
{
    // Stopped in the middle of loud input with echoes running: neither the last
    // repeat (the feedback) nor the last line input may reach the cleared lines.
    struct Case
    {
        const char* what;
        bool loop;
    } const cases[] = {
        { "feedback running", false },
        { "looping", true },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig (48000.0);
        rig.setFreeTimes (50.0f, 50.0f);
        rig.set (ParamIndex::mix, 100.0f);
        rig.set (ParamIndex::feedback, -6.0f);
        rig.set (ParamIndex::loop, c.loop ? 1.0f : 0.0f);
        auto signal = noise (2, 9600, 0.5f);
        rig.process (signal);

        rig.prepare (48000.0);
        juce::AudioBuffer<float> silence (2, 48000);
        silence.clear();
        rig.process (silence);
        EXPECT_EQ (silence.getMagnitude (0, silence.getNumSamples()), 0.0f) << c.what;
    }
}

TEST (SignalReactions, ReleaseResourcesSilencesTheLines)
{
    ProcessorRig rig;
    heldLoop (rig);

    juce::AudioBuffer<float> stillLooping (2, 4800);
    stillLooping.clear();
    rig.process (stillLooping);
    ASSERT_GT (stillLooping.getMagnitude (0, stillLooping.getNumSamples()), 0.1f);

    rig.processor.releaseResources();

    // Only the filters' last ring remains, and it dies away to exactly 0.
    juce::AudioBuffer<float> silence (2, 48000);
    silence.clear();
    rig.process (silence);
    EXPECT_LT (silence.getMagnitude (2400, 2400), 1.0e-6f);
    EXPECT_EQ (silence.getMagnitude (24000, 24000), 0.0f);
}
