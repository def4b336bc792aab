// The audio thread must never allocate: a heap call can take a lock or page
// in memory and make the host miss its deadline. This executable replaces the
// global allocation functions with counting ones (tests/support), armed only
// around the calls under test, and renders thousands of blocks of random
// length with automation and tempo changes arriving between them. The same
// counting through each hosted format is in tests/plugin/host.

#include "processor/Calvendrio2AudioProcessor.h"
#include "support/AllocationCounter.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

namespace
{
// Counts the heap calls made on this thread while it lives.
class HeapCallCounter
{
public:
    HeapCallCounter()
    {
        alloccount::reset();
        alloccount::armThisThread (true);
    }
    ~HeapCallCounter() { alloccount::armThisThread (false); }

    long calls() const { return alloccount::totalCalls(); }
};
} // namespace

namespace
{
class TempoPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        return info;
    }

    double bpm = 120.0;
};

juce::AudioProcessor::BusesLayout layoutOf (int inputs, int outputs)
{
    const auto set = [] (int channels)
    { return channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo(); };
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set (inputs));
    layout.outputBuses.add (set (outputs));
    return layout;
}
} // namespace

TEST (RealTimeAllocation, TheCounterSeesAnAllocation)
{
    long calls = 0;
    {
        HeapCallCounter counter;
        juce::String text ("a text long enough to live on the heap");
        text << " and longer";
        calls = counter.calls();
    }
    EXPECT_GE (calls, 1);
}

TEST (RealTimeAllocation, ProcessBlockAndAutomationAllocateNothing)
{
    constexpr int kMaxBlock = 4096;
    constexpr int kBlocks = 4000;

    struct Layout
    {
        const char* what;
        int inputs;
        int outputs;
    } const layouts[] = {
        { "stereo in, stereo out", 2, 2 },
        { "mono in, stereo out", 1, 2 },
        { "mono in, mono out", 1, 1 },
    };

    for (const auto& layout : layouts)
    {
        Calvendrio2AudioProcessor processor;
        TempoPlayHead playHead;
        ASSERT_TRUE (processor.setBusesLayout (layoutOf (layout.inputs, layout.outputs)));
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (48000.0, kMaxBlock);
        processor.prepareToPlay (48000.0, kMaxBlock);

        juce::Random random (1234 + layout.inputs * 10 + layout.outputs);
        const int numChannels = std::max (layout.inputs, layout.outputs);
        juce::AudioBuffer<float> source (numChannels, kMaxBlock);
        for (int c = 0; c < numChannels; ++c)
            for (int k = 0; k < kMaxBlock; ++k)
                source.setSample (c, k, 0.8f * (2.0f * random.nextFloat() - 1.0f));

        juce::AudioBuffer<float> storage (numChannels, kMaxBlock);
        juce::MidiBuffer midi;
        long processCalls = 0;
        long automationCalls = 0;

        for (int block = 0; block < kBlocks; ++block)
        {
            const int numSamples = random.nextInt (kMaxBlock + 1);
            for (int c = 0; c < numChannels; ++c)
                storage.copyFrom (c, 0, source, c, 0, numSamples);
            juce::AudioBuffer<float> view (storage.getArrayOfWritePointers(), numChannels, numSamples);

            // Automation and tempo arrive between blocks, as a host delivers them.
            const int numChanges = random.nextInt (4);
            int indices[3] = {};
            float values[3] = {};
            for (int i = 0; i < numChanges; ++i)
            {
                indices[i] = random.nextInt (Calvendrio2AudioProcessor::kNumParameters);
                values[i] = random.nextFloat();
            }
            if (random.nextInt (8) == 0)
                playHead.bpm = 40.0 + 200.0 * random.nextDouble();

            {
                HeapCallCounter counter;
                for (int i = 0; i < numChanges; ++i)
                    processor.setParameter (indices[i], values[i]);
                automationCalls += counter.calls();
            }
            {
                HeapCallCounter counter;
                processor.processBlock (view, midi);
                processCalls += counter.calls();
            }
        }

        EXPECT_EQ (processCalls, 0) << layout.what << ": heap calls in processBlock";
        EXPECT_EQ (automationCalls, 0) << layout.what << ": heap calls in setParameter";
        processor.setPlayHead (nullptr);
    }
}

TEST (RealTimeAllocation, AfterARateChangeInPrepareToPlayTheBlocksAllocateNothing)
{
    Calvendrio2AudioProcessor processor;
    processor.setRateAndBufferSizeDetails (44100.0, 512);
    processor.prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    buffer.clear();
    processor.processBlock (buffer, midi);

    // The buffers are resized here, off the audio thread.
    processor.setRateAndBufferSizeDetails (96000.0, 512);
    processor.prepareToPlay (96000.0, 512);

    HeapCallCounter counter;
    for (int block = 0; block < 100; ++block)
        processor.processBlock (buffer, midi);
    EXPECT_EQ (counter.calls(), 0);
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    alloccount::warmUp();
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
