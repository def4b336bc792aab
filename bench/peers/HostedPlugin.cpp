/*
 * Loads a plug-in through the JUCE format for its kind and hands it back ready to process,
 * together with a transport that reports a steadily playing song. Loading runs through fixed
 * stages: find, create, lay out in stereo, set parameters, attach the transport, prepare. The
 * first stage that fails ends it with a reason and no instance, so a caller need only test the
 * instance. Time moves only when the caller advances the transport after a block.
 */
#include "HostedPlugin.h"

namespace peer_bench
{
juce::Optional<juce::AudioPlayHead::PositionInfo> SteadyPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (kBpm);
    info.setTimeSignature (TimeSignature{ 4, 4 });
    info.setIsPlaying (true);
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (ppqPosition);
    // A bar is four quarter notes long: at position 9.5, floor (2.375) * 4 puts the bar start at
    // 8.
    info.setPpqPositionOfLastBarStart (std::floor (ppqPosition / 4.0) * 4.0);
    return info;
}

void SteadyPlayHead::advance (int samples, double sampleRate) noexcept
{
    samplePosition += samples;
    seconds += (double) samples / sampleRate;
    // Seconds times beats per second: at 48 kHz, 24000 samples are 0.5 s, which is one quarter
    // note at 120 BPM.
    ppqPosition += (double) samples / sampleRate * kBpm / 60.0;
}

namespace
{
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& idOrName)
{
    // All IDs are tried before any name, so a parameter whose name happens to equal another one's
    // ID cannot be picked by mistake.
    for (auto* parameter : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == idOrName)
                return parameter;
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (256) == idOrName)
            return parameter;
    return nullptr;
}

bool layOutStereo (juce::AudioPluginInstance& plugin)
{
    auto layout = plugin.getBusesLayout();
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return false;
    // Only the first bus each way is changed. The channel totals below include the other enabled
    // buses, so a plug-in that keeps a side-chain input active is turned down.
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    return plugin.setBusesLayout (layout) && plugin.getTotalNumInputChannels() == 2 &&
           plugin.getTotalNumOutputChannels() == 2;
}
} // namespace

PluginHosts::PluginHosts() = default;
PluginHosts::~PluginHosts() = default;

juce::AudioPluginFormat& PluginHosts::formatFor (PluginKind kind)
{
    switch (kind)
    {
        case PluginKind::vst3:
            return vst3;
        case PluginKind::vst2:
            return vst2;
        case PluginKind::lv2:
            break;
    }
    return lv2;
}

HostedPlugin PluginHosts::load (PluginKind kind, const juce::String& location,
                                const std::vector<ParameterValue>& values, double sampleRate, int blockSize,
                                juce::String& whyNot)
{
    HostedPlugin hosted;
    // An LV2 location is a URI rather than a path, so a file check would reject every LV2 plug-in;
    // a missing one shows up in the search below instead.
    if (kind != PluginKind::lv2 && !juce::File (location).exists())
    {
        whyNot = "not installed: no " + location + " (scripts/setup --bench installs the peers)";
        return hosted;
    }

    juce::OwnedArray<juce::PluginDescription> found;
    formatFor (kind).findAllTypesForFile (found, location);
    if (found.isEmpty())
    {
        whyNot = kind == PluginKind::lv2 ? "not installed: no LV2 plug-in " + location + " in " +
                                               lv2.getDefaultLocationsToSearch().toString() +
                                               " (scripts/setup --bench installs the peers)"
                                         : "the host finds no plug-in in " + location;
        return hosted;
    }

    // A file may hold several plug-ins; the first one found is used.
    hosted.instance =
        formatFor (kind).createInstanceFromDescription (*found[0], sampleRate, blockSize, whyNot);
    if (hosted.instance == nullptr)
    {
        whyNot = "the host cannot create it: " + whyNot;
        return hosted;
    }

    auto& plugin = *hosted.instance;
    if (!layOutStereo (plugin))
    {
        whyNot = "it takes no stereo in and stereo out";
        hosted.instance.reset();
        return hosted;
    }

    // Values are applied in list order, which matters where one parameter affects another. An
    // unknown parameter discards the whole instance, so no plug-in is timed with half of its
    // setting.
    for (const auto& value : values)
    {
        auto* parameter = findParameter (plugin, value.idOrName);
        if (parameter == nullptr)
        {
            whyNot = "it has no parameter " + value.idOrName;
            hosted.instance.reset();
            return hosted;
        }
        parameter->setValueNotifyingHost (value.normalised);
    }

    // The plug-in keeps a plain pointer to the play head, so the HostedPlugin has to own it.
    // Moving the HostedPlugin is fine, because the play head itself stays at its heap address.
    hosted.playHead = std::make_unique<SteadyPlayHead>();
    plugin.setPlayHead (hosted.playHead.get());
    plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
    return hosted;
}
} // namespace peer_bench
