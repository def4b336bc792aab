// Real-time safety through each hosted format: the built binary, loaded
// through JUCE's hosting classes, must make no heap call on the audio thread
// from the first block after prepareToPlay on, neither in our processing nor
// in the format's wrapper around it, while the host automates parameters and
// changes tempo between blocks of any length. The host's own heap calls are
// listed, not counted against the plug-in.
#include "HostedFormats.h"
#include "PluginPaths.h"
#include "support/AllocationCounter.h"
#include "support/HeapCallReport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace calvendrio_test;

namespace
{
constexpr int kMaxBlock = 4096;
constexpr int kBlocks = 600;

class RealTimeAllocation : public ::testing::TestWithParam<HostedFormat>
{
};

const char* binaryOf (FormatKind kind)
{
    switch (kind)
    {
        case FormatKind::vst3:
            return paths::vst3Module;
        case FormatKind::vst2:
            return paths::vst2Module;
        case FormatKind::lv2:
            break;
    }
    return paths::lv2Module;
}

class TempoPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm.load());
        info.setIsPlaying (true);
        return info;
    }

    std::atomic<double> bpm{ 120.0 };
};
} // namespace

TEST_P (RealTimeAllocation, NothingInThePluginsBinaryAllocatesFromTheFirstBlockOn)
{
    std::string error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;

    std::vector<juce::AudioProcessorParameter*> parameters;
    for (int index = 0; index < 18; ++index)
    {
        parameters.push_back (hostParameter (*plugin, GetParam().kind, index));
        ASSERT_NE (parameters.back(), nullptr) << index;
    }

    TempoPlayHead playHead;
    plugin->setPlayHead (&playHead);
    plugin->setRateAndBufferSizeDetails (48000.0, kMaxBlock);
    plugin->prepareToPlay (48000.0, kMaxBlock);
    alloccount::warmUp();
    alloccount::reset();

    // A thread of its own, as a host's audio thread is: its first touch of the
    // binary's thread-local storage is counted too.
    std::thread audioThread (
        [&]
        {
            juce::Random random (77);
            juce::AudioBuffer<float> buffer (2, kMaxBlock);
            juce::MidiBuffer midi;
            for (int block = 0; block < kBlocks; ++block)
            {
                const int numSamples = block == 0 ? kMaxBlock : random.nextInt (kMaxBlock + 1);
                buffer.setSize (2, numSamples, false, false, true);
                for (int channel = 0; channel < 2; ++channel)
                    for (int k = 0; k < numSamples; ++k)
                        buffer.setSample (channel, k, 0.8f * (2.0f * random.nextFloat() - 1.0f));

                const int numChanges = random.nextInt (4);
                int indices[3] = {};
                float values[3] = {};
                for (int i = 0; i < numChanges; ++i)
                {
                    indices[i] = random.nextInt (18);
                    values[i] = random.nextFloat();
                }
                if (random.nextInt (8) == 0)
                    playHead.bpm = 40.0 + 200.0 * random.nextDouble();

                alloccount::armThisThread (true);
                for (int i = 0; i < numChanges; ++i)
                    parameters[(size_t) indices[i]]->setValue (values[i]);
                plugin->processBlock (buffer, midi);
                alloccount::armThisThread (false);
            }
        });
    audioThread.join();

    plugin->releaseResources();
    plugin->setPlayHead (nullptr);

    EXPECT_EQ (reportHeapCalls ("realtime", binaryOf (GetParam().kind)), 0)
        << "the plug-in's binary allocated on the audio thread; the call stacks are above";
}

INSTANTIATE_TEST_SUITE_P (Formats, RealTimeAllocation, ::testing::ValuesIn (hostedFormats()), printName);
