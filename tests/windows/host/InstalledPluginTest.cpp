// The VST3 as the installer left it in the common VST3 folder: a host finds it
// there and runs it. The installer test (tests/windows/installer-test.sh) names
// the installed module in CALVENDRIO_INSTALLED_VST3; without it this is skipped.
#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

TEST (InstalledPlugin, LoadsAndRunsFromTheCommonVst3Folder)
{
    const auto module = juce::SystemStats::getEnvironmentVariable ("CALVENDRIO_INSTALLED_VST3", {});
    if (module.isEmpty())
        GTEST_SKIP() << "run by the installer test";
    ASSERT_TRUE (juce::File (module).existsAsFile()) << module;

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, module);
    ASSERT_EQ (found.size(), 1);
    EXPECT_EQ (found[0]->name, "Calvendrio 2");
    EXPECT_EQ (found[0]->manufacturerName, "Velderwerk, Inc.");
    EXPECT_EQ (found[0]->version, "2.1.2");

    juce::String error;
    auto plugin = format.createInstanceFromDescription (*found[0], 48000.0, 256, error);
    ASSERT_NE (plugin, nullptr) << error;
    EXPECT_EQ (plugin->getParameters().size(), 18 + 1); // ours and the wrapper's bypass

    plugin->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    float echo = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        block.clear();
        if (i == 0)
            block.setSample (0, 0, 1.0f);
        plugin->processBlock (block, midi);
        if (i > 0)
            echo = std::max (echo, block.getMagnitude (0, 256));
    }
    plugin->releaseResources();
    EXPECT_GT (echo, 0.01f) << "the installed plug-in gives no echo of a click";
}
