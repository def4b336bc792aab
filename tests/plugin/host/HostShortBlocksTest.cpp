// A host may hand the plug-in blocks of any length up to the one it announced,
// empty ones included. While no parameter moves, the sound must not depend on
// them: a run of blocks of every length from 0 up gives the very floats that
// blocks of the announced length give.
#include "HostedFormats.h"
#include "RenderScenario.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace calvendrio_test;

namespace
{
class HostedShortBlocks : public ::testing::TestWithParam<HostedFormat>
{
};

constexpr int announcedBlock = 512;
// 0 + 1 + ... + 512 frames: every length once.
constexpr int frames = announcedBlock * (announcedBlock + 1) / 2;

// Every control away from its default but the LFO's depth: nothing moves the
// delay times between blocks.
Scenario steadyScenario()
{
    auto scenario = renderScenarios()[0];
    scenario.name = "every control but the LFO depth moved";
    for (auto& write : scenario.writes)
        if (write.index == 5)
            write.value = 0.0f;
    return scenario;
}

juce::AudioBuffer<float> renderInBlocks (juce::AudioPluginInstance& plugin, FormatKind kind,
                                         const std::vector<int>& lengths)
{
    FixedTempoPlayHead playHead;
    plugin.setPlayHead (&playHead);
    plugin.prepareToPlay (renderSampleRate, announcedBlock);
    applyWrites (plugin, steadyScenario(),
                 [kind] (juce::AudioProcessor& processor, int index)
                 { return hostParameter (processor, kind, index); });

    juce::AudioBuffer<float> result (2, frames);
    juce::AudioBuffer<float> block (2, announcedBlock);
    int start = 0;
    for (const int length : lengths)
    {
        block.setSize (2, length, false, false, true);
        playHead.position = start;
        processBlockAt (plugin, block, start, result);
        start += length;
    }

    plugin.releaseResources();
    plugin.setPlayHead (nullptr);
    return result;
}
} // namespace

TEST_P (HostedShortBlocks, EveryLengthUpToTheAnnouncedOneSoundsTheSame)
{
    std::vector<int> everyLength (announcedBlock + 1);
    std::iota (everyLength.begin(), everyLength.end(), 0);
    const std::vector<int> announcedOnly ((size_t) (frames / announcedBlock), announcedBlock);
    ASSERT_EQ (frames % announcedBlock, 256) << "the steady run ends on a short block";
    auto steadyLengths = announcedOnly;
    steadyLengths.push_back (frames % announcedBlock);

    std::string error;
    auto steadyPlugin = loadPlugin (GetParam(), error);
    ASSERT_NE (steadyPlugin, nullptr) << error;
    const auto steady = renderInBlocks (*steadyPlugin, GetParam().kind, steadyLengths);

    auto rampPlugin = loadPlugin (GetParam(), error);
    ASSERT_NE (rampPlugin, nullptr) << error;
    const auto ramp = renderInBlocks (*rampPlugin, GetParam().kind, everyLength);

    int firstDifference = -1;
    for (int channel = 0; channel < 2 && firstDifference < 0; ++channel)
        for (int i = 0; i < frames; ++i)
            if (steady.getSample (channel, i) != ramp.getSample (channel, i))
            {
                firstDifference = i;
                break;
            }
    EXPECT_EQ (firstDifference, -1) << "the block lengths changed the sound";
    EXPECT_GT (steady.getMagnitude (0, frames), 0.01f) << "the render is silent";
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedShortBlocks, ::testing::ValuesIn (hostedFormats()), printName);
