#pragma once

#include "HostedPlugin.h"

#include <string>
#include <vector>

namespace peer_bench
{
// One row of the table: a plug-in in one setting.
struct Contestant
{
    std::string plugin;
    std::string setting;
    PluginKind kind;
    juce::String location;
    std::vector<ParameterValue> values;
    bool isReference = false; // every row gets its ratio to this one
};

// Our VST3 and VST2 at their defaults and in the heavy setting, the empty VST3
// floor, and the peers in settings close to ours.
std::vector<Contestant> contestants();

// What the settings are, for the report.
std::vector<std::string> settingNotes();
} // namespace peer_bench
