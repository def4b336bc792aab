// What a host sees of the plug-in before it touches a parameter: identity,
// programs, buses and the layouts it accepts.
#include "HostedFormats.h"

#include <gtest/gtest.h>

using namespace calvendrio_test;

namespace
{
class HostedIdentity : public ::testing::TestWithParam<HostedFormat>
{
};

using Set = juce::AudioChannelSet;

struct LayoutCase
{
    const char* name;
    Set input, output;
    bool accepted;
};
} // namespace

TEST_P (HostedIdentity, DescribesItself)
{
    const auto description = describePlugin (GetParam());
    EXPECT_EQ (description.name, "Calvendrio 2");
    EXPECT_EQ (description.manufacturerName, "Velderwerk, Inc.");
    if (GetParam().versionText != nullptr)
    {
        EXPECT_EQ (description.version, GetParam().versionText);
    }
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    if (GetParam().kind == FormatKind::vst3)
    {
        EXPECT_EQ (description.category, "Fx|Delay");
    }
}

TEST_P (HostedIdentity, HasOneNamedProgramNoMidiAnEchoTailAndNoLatency)
{
    std::string error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;

    EXPECT_EQ (plugin->getName(), "Calvendrio 2");
    // JUCE's VST3 host lists programs only beside a program-change parameter,
    // which the wrapper adds for more than one program; the VST3 program list
    // itself is checked on the raw module.
    if (GetParam().kind != FormatKind::vst3)
    {
        EXPECT_EQ (plugin->getNumPrograms(), 1);
        EXPECT_EQ (plugin->getProgramName (0), "Default");
    }
    // The defaults' repeats (-30 dB, synced at the host's tempo) ring for under
    // 4 s; JUCE's LV2 host reads no tail, the format has none (HostedTail).
    EXPECT_EQ (plugin->getTailLengthSeconds(), GetParam().kind == FormatKind::lv2 ? 0.0 : 4.0);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_TRUE (plugin->hasEditor());

    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);
}

TEST_P (HostedIdentity, AcceptsMonoAndStereoLayoutsButNotStereoIntoMono)
{
    std::string error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;

    const LayoutCase cases[] = {
        { "mono to mono", Set::mono(), Set::mono(), true },
        { "mono to stereo", Set::mono(), Set::stereo(), true },
        { "stereo to stereo", Set::stereo(), Set::stereo(), true },
        { "stereo to mono", Set::stereo(), Set::mono(), false },
        { "5.1 to 5.1", Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& layoutCase : cases)
    {
        SCOPED_TRACE (layoutCase.name);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (layoutCase.input);
        layout.outputBuses.add (layoutCase.output);

        switch (GetParam().layouts)
        {
            case LayoutCheck::asksPlugin:
                EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), layoutCase.accepted);
                break;
            case LayoutCheck::countsOnly: // the VST2 test asks the plug-in itself
                break;
            case LayoutCheck::fixedPorts:
                EXPECT_EQ (plugin->checkBusesLayoutSupported (layout),
                           layoutCase.input == Set::stereo() && layoutCase.output == Set::stereo());
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedIdentity, ::testing::ValuesIn (hostedFormats()), printName);
