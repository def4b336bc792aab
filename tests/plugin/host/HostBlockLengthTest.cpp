// Hosts that call process with more samples than they prepared for, as some do
// for offline renders or after changing the buffer size without preparing
// again. Every format must take such blocks, touch nothing past the host's
// buffers (each block here lives in a buffer of exactly its own length, which
// AddressSanitizer guards), and sound exactly as the same samples in blocks of
// the prepared size while no parameter moves.
#include "HostedFormats.h"
#include "params/ParameterIndex.h"
#include "RenderScenario.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace calvendrio_test;

namespace
{
constexpr double kRate = 96000.0;
constexpr int kPrepared = 512;

class HostedBlockLengths : public ::testing::TestWithParam<HostedFormat>
{
};

// Echoes that ring through every block, with nothing that moves between
// blocks (no LFO).
const std::pair<int, float> kSteadyEchoes[] = {
    { ParamIndex::tempoSync, 0.0f },   { ParamIndex::mode, 1.0f },     { ParamIndex::delayTime1, 0.02f },
    { ParamIndex::delayTime2, 0.05f }, { ParamIndex::feedback, 0.8f }, { ParamIndex::saturation, 0.4f },
    { ParamIndex::mix, 0.6f },         { ParamIndex::lfoDepth, 0.0f }, { ParamIndex::lowCut, 0.3f },
};

// Noise all through: every block carries sound and echoes.
float noiseSample (int channel, int frame)
{
    auto noise = (juce::uint32) (frame * 2 + channel) * 1664525u + 1013904223u;
    noise ^= noise >> 15;
    return 0.4f * ((float) (noise & 0xffff) / 32768.0f - 1.0f);
}

// Runs `total` frames through the plug-in in blocks of the given lengths (the
// last one repeated), each in a buffer of exactly its own length.
juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, FormatKind kind,
                                 const std::vector<int>& lengths, int total)
{
    plugin.setRateAndBufferSizeDetails (kRate, kPrepared);
    plugin.prepareToPlay (kRate, kPrepared);
    for (const auto& [index, value] : kSteadyEchoes)
        hostParameter (plugin, kind, index)->setValue (value);

    juce::AudioBuffer<float> result (2, total);
    size_t next = 0;
    for (int start = 0; start < total;)
    {
        const int length = std::min (lengths[std::min (next++, lengths.size() - 1)], total - start);
        juce::AudioBuffer<float> block (2, length);
        processBlockAt (plugin, block, start, result, noiseSample);
        start += length;
    }

    plugin.releaseResources();
    // Until a host attaches its run loop (JUCE's host does so only for an open
    // editor), JUCE's Linux VST3 wrapper runs the plug-in's timers on a thread
    // of its own. The plug-in's notice that Mode renamed the delay times
    // (due a timer tick after the write) would then race the instance's
    // destruction, which follows these short renders at once; let it arrive.
    juce::Thread::sleep (100);
    return result;
}
} // namespace

TEST_P (HostedBlockLengths, BlocksLongerThanPreparedSoundLikeBlocksOfThePreparedSize)
{
    // Longer than prepared by one sample, by whole multiples and by odd
    // amounts, mixed with blocks of the prepared size and shorter ones.
    const std::vector<int> lengths = { kPrepared, 1024, 4096, kPrepared + 1, 100, 7777, 5000, kPrepared };
    const int total = std::accumulate (lengths.begin(), lengths.end(), 0);

    std::string error;
    auto reference = loadPlugin (GetParam(), error);
    ASSERT_NE (reference, nullptr) << error;
    auto hosted = loadPlugin (GetParam(), error);
    ASSERT_NE (hosted, nullptr) << error;

    const auto expected = render (*reference, GetParam().kind, { kPrepared }, total);
    const auto actual = render (*hosted, GetParam().kind, lengths, total);

    EXPECT_GT (expected.getMagnitude (0, total - 5000, 5000), 0.05f) << "the echoes are silent";
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < total; ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i))
                << "channel " << channel << ", frame " << i;
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedBlockLengths, ::testing::ValuesIn (hostedFormats()), printName);
