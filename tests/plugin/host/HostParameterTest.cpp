// The eighteen parameters as each host sees them: count, IDs, names, defaults,
// values and texts, and the wrapper's own additions.
#include "HostedFormats.h"
#include "ReferenceFiles.h"

#include <gtest/gtest.h>

using namespace calvendrio_test;

namespace
{
class HostedParameters : public ::testing::TestWithParam<HostedFormat>
{
};

constexpr int numParameters = 18;

const char* const namesInSingleMode[numParameters] = {
    "Input Drive", "High Cut", "Low Cut",  "Saturation", "LFO Rate",     "LFO Depth",
    "Delay Time",  "--",       "Feedback", "Mix",        "Output Level", "x2 Time",
    "Tempo Sync",  "Loop",     "Reverse",  "Ping-Pong",  "Mode",         "Width"
};

} // namespace

TEST_P (HostedParameters, ShowsTheEighteenWithTheirIdsNamesDefaultsAndTexts)
{
    std::string error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto reference = referenceParameters();
    ASSERT_EQ ((int) reference.size(), numParameters) << "run the reference renderer first";

    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), numParameters + GetParam().extraParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        SCOPED_TRACE (namesInSingleMode[i]);
        auto* parameter = hostParameter (*plugin, GetParam().kind, i);
        ASSERT_NE (parameter, nullptr) << "no parameter with the ID " << hostParameterId (GetParam().kind, i);
        EXPECT_EQ (parameter->getName (1024), namesInSingleMode[i]);
        EXPECT_EQ (parameter->getName (1024), reference[(size_t) i].name);
        if (GetParam().kind != FormatKind::vst2) // VST2 has no notion of a default
        {
            EXPECT_NEAR (parameter->getDefaultValue(), reference[(size_t) i].defaultValue, 1.0e-6f);
        }
        EXPECT_NEAR (parameter->getValue(), reference[(size_t) i].value, 1.0e-6f);
        EXPECT_TRUE (parameter->isAutomatable());

        // JUCE's VST2 host trims the blanks of the text.
        const auto expectedText = GetParam().kind == FormatKind::vst2 ? reference[(size_t) i].text.trim()
                                                                      : reference[(size_t) i].text;
        // JUCE's LV2 host has no way to ask for a text and shows the number.
        if (GetParam().kind != FormatKind::lv2)
        {
            EXPECT_EQ (parameter->getCurrentValueAsText(), expectedText);
        }
    }

    if (GetParam().kind == FormatKind::vst3)
    {
        auto* bypass = parameters[numParameters];
        EXPECT_EQ (bypass->getName (1024), "Bypass");
        EXPECT_EQ (bypass->getValue(), 0.0f);
    }
}

// Hosts list parameters in the order they get them (JUCE's LV2 host sorts
// them by URI first, as other LV2 hosts do): it must be the index order.
TEST_P (HostedParameters, ListsTheEighteenInIndexOrder)
{
    std::string error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;

    std::vector<int> order;
    juce::StringArray names;
    for (auto* parameter : plugin->getParameters())
        for (int i = 0; i < numParameters; ++i)
            if (hostParameter (*plugin, GetParam().kind, i) == parameter)
            {
                order.push_back (i);
                names.add (parameter->getName (1024));
            }

    std::vector<int> indexOrder (numParameters);
    for (int i = 0; i < numParameters; ++i)
        indexOrder[(size_t) i] = i;
    EXPECT_EQ (order, indexOrder) << names.joinIntoString (", ");
}

TEST_P (HostedParameters, ShowsDualModeNamesAfterTheHostSwitchesMode)
{
    std::string error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;
    if (!GetParam().namesFollowMode)
        GTEST_SKIP() << "this host reads the names once: VST3 until the plug-in reports new titles, LV2 from "
                        "the bundle";

    hostParameter (*plugin, GetParam().kind, 16)->setValue (1.0f);
    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    plugin->prepareToPlay (48000.0, 256);
    block.clear();
    plugin->processBlock (block, midi); // formats that pass changes with the audio
    pumpMessages (50);

    EXPECT_EQ (hostParameter (*plugin, GetParam().kind, 6)->getName (1024), "Delay Time 1");
    EXPECT_EQ (hostParameter (*plugin, GetParam().kind, 7)->getName (1024), "Delay Time 2");
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedParameters, ::testing::ValuesIn (hostedFormats()), printName);
