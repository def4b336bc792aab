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

// What a host should see of one format, beside what all formats share.
struct HostedFormat
{
    FormatKind kind;
    const char* name;
    int extraParameters;     // parameters the wrapper adds beside our eighteen
    bool offersAllLayouts;   // false where the format fixes the ports (LV2)
    const char* versionText; // how the host shows the version; null: it shows none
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
