#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace peer_bench
{
enum class PluginKind
{
    vst3,
    vst2,
    lv2
};

// One parameter to set before timing: found by the host's parameter ID, or
// failing that by its name, and set to a normalised value.
struct ParameterValue
{
    juce::String idOrName;
    float normalised;
};

// A transport playing at a steady 120 BPM in 4/4, as a host's would be while a
// song plays; it moves on by each block.
class SteadyPlayHead final : public juce::AudioPlayHead
{
public:
    static constexpr double kBpm = 120.0;

    juce::Optional<PositionInfo> getPosition() const override;
    void advance (int samples, double sampleRate) noexcept;

private:
    juce::int64 samplePosition = 0;
    double seconds = 0.0;
    double ppqPosition = 0.0;
};

// A plug-in loaded through JUCE's hosting classes, with its own transport.
struct HostedPlugin
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<SteadyPlayHead> playHead;
};

// JUCE's VST3, VST2 and LV2 hosts. Message thread only, as JUCE asks.
class PluginHosts
{
public:
    PluginHosts();
    ~PluginHosts();

    // Loads the plug-in at `location` (a VST3 bundle, a VST2 .so or an LV2
    // URI), lays its main buses out as stereo in and stereo out, sets `values`,
    // gives it the steady transport and prepares it for `blockSize` samples at
    // `sampleRate`. On failure: an empty instance and the reason in `whyNot`.
    HostedPlugin load (PluginKind kind, const juce::String& location,
                       const std::vector<ParameterValue>& values, double sampleRate, int blockSize,
                       juce::String& whyNot);

private:
    juce::AudioPluginFormat& formatFor (PluginKind kind);

    juce::VST3PluginFormat vst3;
    juce::VSTPluginFormat vst2;
    juce::LV2PluginFormat lv2;
};
} // namespace peer_bench
