// A project saved with one format's instance: the plug-in's chunk inside it is
// the processor's own state document, and a fresh instance of the same format
// restores every value from it.
#include "FormatStateChunk.h"
#include "HostedFormats.h"
#include "params/ParameterIndex.h"
#include "ReferenceFiles.h"
#include "RenderScenario.h"

#include <gtest/gtest.h>

using namespace calvendrio_test;

namespace
{
class HostedState : public ::testing::TestWithParam<HostedFormat>
{
};

// Formats that pass host writes along with the audio need a block to apply them.
void settle (juce::AudioPluginInstance& plugin)
{
    plugin.prepareToPlay (renderSampleRate, renderBlockSize);
    juce::AudioBuffer<float> block (2, renderBlockSize);
    juce::MidiBuffer midi;
    for (int i = 0; i < 3; ++i)
    {
        block.clear();
        plugin.processBlock (block, midi);
        pumpMessages (20);
    }
    plugin.releaseResources();
}

ParameterLookup lookupFor (FormatKind kind)
{
    return [kind] (juce::AudioProcessor& plugin, int index) { return hostParameter (plugin, kind, index); };
}

const Scenario stateScenarios[] = {
    { "every control moved, dual routing", renderScenarios()[0].writes },
    // A Delay Time 2 the host wrote itself in single routing must come back.
    { "single routing with its own Delay Time 2",
      { { ParamIndex::tempoSync, 0.0f },
        { ParamIndex::delayTime1, 0.3f },
        { ParamIndex::delayTime2, 0.6f },
        { ParamIndex::width, 0.25f } } },
};
} // namespace

TEST_P (HostedState, SavesTheProcessorsOwnStateDocument)
{
    std::string error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto scenarios = renderScenarios();
    const auto& scenario = scenarios[0];
    render (*plugin, scenario, lookupFor (GetParam().kind));
    pumpMessages (50);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    const auto chunk = pluginChunkInHostState (GetParam().kind, saved);
    ASSERT_GT (chunk.getSize(), 0u) << "no plug-in chunk in the host's saved state";

    juce::MemoryBlock reference;
    ASSERT_TRUE (referenceFile (juce::String (scenario.name) + ".state").loadFileAsData (reference));
    EXPECT_TRUE (chunk == reference) << "the chunk differs from the processor's own state";

    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Root");
    EXPECT_EQ (xml->getNumChildElements(), 18);
}

TEST_P (HostedState, FreshInstanceRestoresEveryValue)
{
    for (const auto& scenario : stateScenarios)
    {
        SCOPED_TRACE (scenario.name);
        std::string error;
        auto original = loadPlugin (GetParam(), error);
        ASSERT_NE (original, nullptr) << error;
        applyWrites (*original, scenario, lookupFor (GetParam().kind));
        settle (*original);

        juce::MemoryBlock saved;
        original->getStateInformation (saved);

        auto restored = loadPlugin (GetParam(), error);
        ASSERT_NE (restored, nullptr) << error;
        restored->setStateInformation (saved.getData(), (int) saved.getSize());
        settle (*restored);

        for (int i = 0; i < 18; ++i)
        {
            auto* before = hostParameter (*original, GetParam().kind, i);
            auto* after = hostParameter (*restored, GetParam().kind, i);
            ASSERT_TRUE (before != nullptr && after != nullptr);
            SCOPED_TRACE (before->getName (1024));
            EXPECT_NEAR (after->getValue(), before->getValue(), 1.0e-6f);
            if (GetParam().kind != FormatKind::lv2)
            {
                EXPECT_EQ (after->getCurrentValueAsText(), before->getCurrentValueAsText());
            }
        }

        juce::MemoryBlock savedAgain;
        restored->getStateInformation (savedAgain);
        EXPECT_TRUE (pluginChunkInHostState (GetParam().kind, savedAgain) ==
                     pluginChunkInHostState (GetParam().kind, saved))
            << "saving the restored instance gives another chunk";
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedState, ::testing::ValuesIn (hostedFormats()), printName);

// A host that restores a project into an instance already running (Ardour does
// for LV2): from the next block on it sounds exactly as a fresh instance given
// the same state, without the tape glide from the times it had.
TEST_P (HostedState, RestoredIntoARunningInstanceSoundsAsAFreshOne)
{
    const auto kind = GetParam().kind;
    std::string error;
    auto source = loadPlugin (GetParam(), error);
    ASSERT_NE (source, nullptr) << error;
    applyWrites (*source, stateScenarios[0], lookupFor (kind));
    hostParameter (*source, kind, 5)->setValue (0.0f); // no LFO: its phase is each instance's own
    settle (*source);
    juce::MemoryBlock saved;
    source->getStateInformation (saved);

    // Plays a burst and its echoes in blocks of the render size.
    const auto play = [] (juce::AudioPluginInstance& plugin)
    {
        constexpr int frames = 2 * (int) renderSampleRate;
        juce::AudioBuffer<float> result (2, frames);
        juce::AudioBuffer<float> block (2, renderBlockSize);
        for (int start = 0; start < frames; start += renderBlockSize)
            processBlockAt (plugin, block, start, result);
        return result;
    };

    auto fresh = loadPlugin (GetParam(), error);
    ASSERT_NE (fresh, nullptr) << error;
    fresh->setStateInformation (saved.getData(), (int) saved.getSize());
    fresh->prepareToPlay (renderSampleRate, renderBlockSize);

    // Running in silence at other delay times before the project arrives.
    auto running = loadPlugin (GetParam(), error);
    ASSERT_NE (running, nullptr) << error;
    running->prepareToPlay (renderSampleRate, renderBlockSize);
    hostParameter (*running, kind, 12)->setValue (0.0f);
    hostParameter (*running, kind, 6)->setValue (0.9f);
    juce::AudioBuffer<float> silence (2, renderBlockSize);
    juce::MidiBuffer midi;
    for (int i = 0; i < 200; ++i)
    {
        silence.clear();
        running->processBlock (silence, midi);
    }
    running->setStateInformation (saved.getData(), (int) saved.getSize());
    pumpMessages (20);

    const auto expected = play (*fresh);
    const auto actual = play (*running);
    ASSERT_GT (expected.getMagnitude (0, 4800, expected.getNumSamples() - 4800), 0.01f) << "no echoes";
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i))
                << "channel " << channel << ", frame " << i;
}
