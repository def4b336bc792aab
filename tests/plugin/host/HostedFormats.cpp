#include "HostedFormats.h"

#include "PluginPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace calvendrio_test
{
namespace
{
struct Formats
{
    juce::VST3PluginFormat vst3;
    juce::VSTPluginFormat vst2;
#if JUCE_PLUGINHOST_LV2
    juce::LV2PluginFormat lv2;
#endif
};

Formats* formats = nullptr;

juce::AudioPluginFormat& formatFor (FormatKind kind)
{
    jassert (formats != nullptr);
    switch (kind)
    {
        case FormatKind::vst3:
            return formats->vst3;
        case FormatKind::vst2:
            return formats->vst2;
        case FormatKind::lv2:
            break;
    }
#if JUCE_PLUGINHOST_LV2
    return formats->lv2;
#else
    jassertfalse; // hostedFormats() lists no LV2 here
    return formats->vst3;
#endif
}

// The package test points the host at the plug-ins of an unpacked package
// through these variables; without them it loads what this build made.
juce::String locationOf (const char* variable, const char* inThisBuild)
{
    const auto* given = std::getenv (variable);
    return given != nullptr && *given != 0 ? juce::String (given) : juce::String (inThisBuild);
}

juce::String identifierFor (FormatKind kind)
{
    switch (kind)
    {
        case FormatKind::vst3:
#if JUCE_WINDOWS
            // JUCE 7.0.5's Windows VST3 host opens the module inside the bundle,
            // not the bundle folder.
            return locationOf ("CALVENDRIO_TEST_VST3",
                               juce::File (paths::vst3Module).getFullPathName().toRawUTF8());
#else
            return locationOf ("CALVENDRIO_TEST_VST3", paths::vst3Bundle);
#endif
        case FormatKind::vst2:
            return locationOf ("CALVENDRIO_TEST_VST2",
                               juce::File (paths::vst2Module).getFullPathName().toRawUTF8());
        case FormatKind::lv2:
            break;
    }
    return paths::lv2Uri;
}
} // namespace

HostFormatsLifetime::HostFormatsLifetime()
{
    formats = new Formats();
#if JUCE_PLUGINHOST_LV2
    // Only the bundle from this build: the test environment's HOME is empty, so
    // an installed copy with the same URI cannot stand in for it.
    const juce::File bundle (locationOf ("CALVENDRIO_TEST_LV2", paths::lv2Bundle));
    formats->lv2.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                        false, false);
#endif
}

HostFormatsLifetime::~HostFormatsLifetime()
{
    delete formats;
    formats = nullptr;
}

const std::vector<HostedFormat>& hostedFormats()
{
    static const std::vector<HostedFormat> all = {
        { FormatKind::vst3, "VST3", 1, LayoutCheck::asksPlugin, "2.1.2", true },
        // The host spells out the version code.
        { FormatKind::vst2, "VST2", 0, LayoutCheck::countsOnly, "2.1.2.0", true },
#if JUCE_PLUGINHOST_LV2
        // The host adds a bypass for the bundle's "enabled" port; names are fixed in the bundle.
        { FormatKind::lv2, "LV2", 1, LayoutCheck::fixedPorts, nullptr, false },
#endif
    };
    return all;
}

juce::PluginDescription describePlugin (const HostedFormat& format)
{
    juce::OwnedArray<juce::PluginDescription> found;
    formatFor (format.kind).findAllTypesForFile (found, identifierFor (format.kind));
    return found.size() == 1 ? *found[0] : juce::PluginDescription();
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const HostedFormat& format, std::string& error)
{
    const auto description = describePlugin (format);
    if (description.fileOrIdentifier.isEmpty())
    {
        error =
            std::string ("the host found no single plug-in in ") + identifierFor (format.kind).toStdString();
        return nullptr;
    }

    juce::String message;
    auto instance =
        formatFor (format.kind).createInstanceFromDescription (description, 48000.0, 256, message);
    error = message.toStdString();
    return instance;
}

juce::String hostParameterId (FormatKind kind, int index)
{
    const juce::String decimal (index);
    switch (kind)
    {
        case FormatKind::vst3:
            // JUCE's VST3 wrapper hashes the ID text into the numeric ID.
            return juce::String ((int) ((juce::uint32) decimal.hashCode() & 0x7fffffff));
        case FormatKind::vst2:
            return decimal;
        case FormatKind::lv2:
            break;
    }
    return juce::String (paths::lv2Uri) + ":" + juce::String::formatted ("param%02d", index);
}

juce::AudioProcessorParameter* hostParameter (juce::AudioProcessor& plugin, FormatKind kind, int index)
{
    const auto id = hostParameterId (kind, index);
    for (auto* parameter : plugin.getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (withId->getParameterID() == id ||
                (kind == FormatKind::lv2 &&
                 withId->getParameterID().endsWith (juce::String::formatted ("param%02d", index))))
                return parameter;
    return nullptr;
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

std::string printName (const ::testing::TestParamInfo<HostedFormat>& info)
{
    return info.param.name;
}
} // namespace calvendrio_test
