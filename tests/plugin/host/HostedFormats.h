#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace calvendrio_test
{
enum class FormatKind
{
    vst3,
    vst2,
    lv2
};

enum class LayoutCheck
{
    asksPlugin, // the host asks the plug-in
    countsOnly, // JUCE's VST2 host compares channel counts only
    fixedPorts  // the LV2 bundle fixes its ports: only the default layout
};

// What a host should see of one format, beside what all formats share.
struct HostedFormat
{
    FormatKind kind;
    const char* name;
    int extraParameters; // parameters the wrapper adds beside our eighteen
    LayoutCheck layouts;
    const char* versionText; // how the host shows the version; null: it shows none
    bool namesFollowMode;    // the host asks for names again after Mode changes
};

inline void PrintTo (const HostedFormat& format, std::ostream* stream)
{
    *stream << format.name;
}

const std::vector<HostedFormat>& hostedFormats();

// Loads the built binary of `format` through JUCE's hosting classes, on the
// message thread, without creating an editor. Fails the current test and
// returns null if the host cannot find or create the plug-in.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const HostedFormat& format, std::string& error);

// The description the host's scan produced.
juce::PluginDescription describePlugin (const HostedFormat& format);

// The ID the host shows for our parameter `index`, and the parameter itself.
juce::String hostParameterId (FormatKind kind, int index);
juce::AudioProcessorParameter* hostParameter (juce::AudioProcessor& plugin, FormatKind kind, int index);

// Lets the plug-in's message-thread work (notifications, timers) run.
void pumpMessages (int milliseconds);

// The host formats live as long as the test program, created after JUCE starts.
struct HostFormatsLifetime
{
    HostFormatsLifetime();
    ~HostFormatsLifetime();
};

std::string printName (const ::testing::TestParamInfo<HostedFormat>& info);
} // namespace calvendrio_test
