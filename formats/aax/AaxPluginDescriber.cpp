/*
 * Works out once, in the constructor, what a host can ask about the plug-in, and afterwards only
 * hands out pointers to it. A temporary processor is asked about every pairing of main input and
 * output formats, and each accepted pair becomes one component. Texts go into the object's own
 * strings first and the C structures are then pointed at them, so the containers must not change
 * later. A copy of the object would still point into the one it was copied from.
 */
#include "AaxPluginDescriber.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
// The main-bus formats JUCE's AAX wrapper offers a plug-in, in its order. A
// host may narrow this list by its own features; the stand-in has no host to
// ask, so it offers all of them.
std::vector<juce::AudioChannelSet> stemFormats()
{
    using Set = juce::AudioChannelSet;
    return { Set::mono(),
             Set::stereo(),
             Set::createLCR(),
             Set::createLCRS(),
             Set::quadraphonic(),
             Set::create5point0(),
             Set::create5point1(),
             Set::create6point0(),
             Set::create6point1(),
             Set::create7point0SDDS(),
             Set::create7point1SDDS(),
             Set::create7point0(),
             Set::create7point1(),
             Set::create7point0point2(),
             Set::create7point1point2(),
             Set::ambisonic (1),
             Set::ambisonic (2),
             Set::ambisonic (3) };
}

juce::AudioProcessor::BusesLayout defaultLayout (const juce::AudioProcessor& processor)
{
    juce::AudioProcessor::BusesLayout layout;

    // Bus order is kept, so index 0 is the main bus in both lists, which acceptsMainLayout relies
    // on.
    for (const bool isInput : { true, false })
        for (int i = 0; i < processor.getBusCount (isInput); ++i)
            (isInput ? layout.inputBuses : layout.outputBuses)
                .add (processor.getBus (isInput, i)->getDefaultLayout());

    return layout;
}

// JUCE's AAX wrapper asks each main bus whether it takes the format (which lets
// the processor adjust the other buses), refuses the pair if that changed the
// input, and then checks the layout with every auxiliary bus switched off.
bool acceptsMainLayout (const juce::AudioProcessor& processor, const juce::AudioChannelSet& input,
                        const juce::AudioChannelSet& output)
{
    // Starts from the defaults for each pair, since the calls below may rewrite the layout and one
    // pair's changes must not reach the next.
    auto layout = defaultLayout (processor);

    if (auto* bus = processor.getBus (true, 0))
        if (!bus->isLayoutSupported (input, &layout))
            return false;

    if (auto* bus = processor.getBus (false, 0))
        if (!bus->isLayoutSupported (output, &layout))
            return false;

    // Take a processor that needs equal widths and the pair mono in, stereo out: asking for the
    // stereo output can turn the input to stereo as well, which no longer equals mono, so the pair
    // is dropped.
    if (processor.getBusCount (true) > 0 && layout.inputBuses.getReference (0) != input)
        return false;

    for (int i = 1; i < layout.inputBuses.size(); ++i)
        layout.inputBuses.getReference (i) = juce::AudioChannelSet::disabled();

    for (int i = 1; i < layout.outputBuses.size(); ++i)
        layout.outputBuses.getReference (i) = juce::AudioChannelSet::disabled();

    return processor.checkBusesLayoutSupported (layout);
}
} // namespace

AaxPluginDescriber::AaxPluginDescriber()
{
    // Set before the processor is made, so that code in its constructor that asks PluginHostType
    // how it was loaded is told AAX.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_AAX;
    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());

    auto names = processor->getAlternateDisplayNames();
    names.insert (0, JucePlugin_Name);
    // Keeps the first of equal names, so the plug-in's own name stays in front; the comparison is
    // case-sensitive.
    names.removeDuplicates (false);

    for (const auto& name : names)
        effectNameTexts.push_back (name.toStdString());

    packageNameTexts = { JucePlugin_Desc, JucePlugin_Name };

    struct Accepted
    {
        juce::AudioChannelSet input, output;
    };
    std::vector<Accepted> accepted;

    // 18 formats on each side give 324 pairs. The input varies slowest, and this order fixes the
    // index under which each component is asked for.
    for (const auto& input : stemFormats())
        for (const auto& output : stemFormats())
            if (acceptsMainLayout (*processor, input, output))
                accepted.push_back ({ input, output });

    // All names are stored before any c_str() is taken: a growing vector moves its strings, and a
    // short string may keep its characters inside itself, so earlier pointers would dangle.
    for (const auto& pair : accepted)
        layoutNames.push_back (
            { pair.input.getDescription().toStdString(), pair.output.getDescription().toStdString() });

    for (size_t i = 0; i < accepted.size(); ++i)
    {
        const auto& pair = accepted[i];
        CalvendrioAaxComponent component{};
        component.manufacturerId = (uint32_t) JucePlugin_AAXManufacturerCode;
        component.productId = (uint32_t) JucePlugin_AAXProductId;
        component.typeIdNative =
            (uint32_t) processor->getAAXPluginIDForMainBusConfig (pair.input, pair.output, false);
        component.typeIdAudioSuite =
            (uint32_t) processor->getAAXPluginIDForMainBusConfig (pair.input, pair.output, true);
        component.inputChannels = pair.input.size();
        component.outputChannels = pair.output.size();
        component.inputLayout = layoutNames[i].input.c_str();
        component.outputLayout = layoutNames[i].output.c_str();
        component.canBypass = JucePlugin_AAXDisableBypass ? 0 : 1;
        component.supportsMultiMono = JucePlugin_AAXDisableMultiMono ? 0 : 1;
        components.push_back (component);
    }

    for (const auto& text : packageNameTexts)
        packageNames.push_back (text.c_str());

    for (const auto& text : effectNameTexts)
        effectNames.push_back (text.c_str());

    plugin.effectId = JUCE_STRINGIFY (JucePlugin_AAXIdentifier);
    plugin.manufacturerName = JucePlugin_Manufacturer;
    plugin.packageNames = packageNames.data();
    plugin.numPackageNames = (uint32_t) packageNames.size();
    plugin.effectNames = effectNames.data();
    plugin.numEffectNames = (uint32_t) effectNames.size();
    plugin.packageVersion = (uint32_t) JucePlugin_VersionCode;
    plugin.category = (uint32_t) JucePlugin_AAXCategory;
    plugin.numComponents = (uint32_t) components.size();
}

const CalvendrioAaxComponent* AaxPluginDescriber::getComponent (uint32_t index) const noexcept
{
    // The index is unsigned, so one comparison covers the range: with three components, 2 is the
    // last and 3 gives null.
    return index < components.size() ? &components[index] : nullptr;
}
