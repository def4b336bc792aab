// Hosts call processBlock on their audio thread while automation, the editor
// and state saves and restores arrive on others, and nothing is locked. These
// runs put all three at once on one processor; they are also the runs the
// ThreadSanitizer build exercises.

#include "ProcessorRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_rig;

namespace
{
constexpr int kBlocks = 3000;
constexpr int kBlockSize = 256;

// Everything a block can produce with the controls at their extremes stays
// well inside this: the line inputs are clipped to plus or minus 1 and the
// gains top out at +3 dB.
constexpr float kLoudest = 8.0f;

struct Outcome
{
    long blocks = 0;
    long badSamples = 0;
    long parameterWrites = 0;
    long stateRoundTrips = 0;
};

Outcome runConcurrently (ProcessorRig& rig)
{
    auto& processor = rig.processor;
    std::atomic<bool> done{ false };
    Outcome outcome;

    // A second state to restore, so restores really change values.
    juce::MemoryBlock otherState;
    {
        Calvendrio2AudioProcessor other;
        other.setParameter (ParamIndex::mix, 0.9f);
        other.setParameter (ParamIndex::tempoSync, 0.0f);
        other.setParameter (ParamIndex::pingPong, 1.0f);
        other.setParameter (ParamIndex::feedback, 0.8f);
        other.getStateInformation (otherState);
    }

    std::thread automation (
        [&]
        {
            juce::Random random (11);
            while (!done.load())
            {
                const int index = random.nextInt (Calvendrio2AudioProcessor::kNumParameters);
                const float value = random.nextFloat();
                if (random.nextBool())
                    processor.setParameter (index, value);
                else
                    processor.setParameterNotifyingHost (index, value);
                ++outcome.parameterWrites;
            }
        });

    std::thread state (
        [&]
        {
            juce::Random random (12);
            while (!done.load())
            {
                juce::MemoryBlock saved;
                processor.getStateInformation (saved);
                const auto& chunk = random.nextBool() ? saved : otherState;
                processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

                // What an editor reads while it repaints.
                for (int index = 0; index < Calvendrio2AudioProcessor::kNumParameters; ++index)
                    (void) processor.getParameterText (index);
                (void) processor.getLastLfoValue();
                ++outcome.stateRoundTrips;
            }
        });

    juce::Random random (13);
    juce::AudioBuffer<float> buffer (2, kBlockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < kBlocks; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < kBlockSize; ++k)
                buffer.setSample (c, k, 0.5f * (2.0f * random.nextFloat() - 1.0f));

        if (block % 50 == 0)
            rig.playHead.bpm = 60.0 + 120.0 * random.nextDouble();

        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < kBlockSize; ++k)
            {
                const float y = buffer.getSample (c, k);
                if (!std::isfinite (y) || std::abs (y) > kLoudest)
                    ++outcome.badSamples;
            }
        ++outcome.blocks;
    }

    done.store (true);
    automation.join();
    state.join();
    return outcome;
}
} // namespace

TEST (ConcurrencyProcessor, ProcessingWhileParametersAndStateChangeStaysSound)
{
    ProcessorRig rig (48000.0);
    const auto outcome = runConcurrently (rig);

    EXPECT_EQ (outcome.blocks, kBlocks);
    EXPECT_EQ (outcome.badSamples, 0);
    EXPECT_GT (outcome.parameterWrites, 0);
    EXPECT_GT (outcome.stateRoundTrips, 0);

    // Afterwards the processor is whole: dry only passes the input exactly.
    auto& processor = rig.processor;
    processor.setParameter (ParamIndex::mix, 0.0f);
    processor.setParameter (ParamIndex::width, 1.0f);
    rig.set (ParamIndex::inputDrive, 0.0f);
    rig.set (ParamIndex::outputLevel, 0.0f);

    const auto input = noise (2, 2048, 0.5f);
    auto output = input;
    rig.process (output);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < input.getNumSamples(); ++k)
            ASSERT_EQ (output.getSample (c, k), input.getSample (c, k)) << c << ", " << k;
}

TEST (ConcurrencyProcessor, LoopAndFeedbackFromTwoThreadsNeverLeaveFeedbackOnWhileLooping)
{
    // One thread toggles Loop, another moves Feedback: whatever the
    // interleaving, once Loop is on the next block's feedback gain is 0.
    ProcessorRig rig (48000.0);
    auto& processor = rig.processor;

    for (int round = 0; round < 200; ++round)
    {
        std::thread feedback (
            [&]
            {
                for (int i = 0; i < 50; ++i)
                    processor.setParameter (ParamIndex::feedback, (float) (i % 10) * 0.1f);
            });
        std::thread loop (
            [&]
            {
                for (int i = 0; i < 50; ++i)
                    processor.setParameter (ParamIndex::loop, (i % 2) == 0 ? 0.0f : 1.0f);
                processor.setParameter (ParamIndex::loop, 1.0f);
            });
        feedback.join();
        loop.join();

        rig.startBlock();
        ASSERT_EQ (rig.path().getFeedbackGain(), 0.0f) << "round " << round;
        processor.setParameter (ParamIndex::loop, 0.0f);
        rig.startBlock();
        ASSERT_GT (rig.path().getFeedbackGain(), 0.0f) << "round " << round;
    }
}
