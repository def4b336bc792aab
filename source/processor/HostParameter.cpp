#include "processor/HostParameter.h"

#include "processor/Calvendrio2AudioProcessor.h"

namespace
{
// JUCE's LV2 wrapper makes a Turtle name of each ID, and a Turtle name may not
// begin with a digit: "0" to "9" would all become "_" and "10" to "17" "_0" to
// "_7", so LV2 hosts would see parameters sharing one URI. The LV2 deliverable
// therefore calls them "param00" to "param17": two digits, because LV2 hosts
// list patch parameters sorted by URI, and so they sort in index order. Every
// other format keeps the decimal index that hosts and saved projects know.
// Saved LV2 states lose nothing by the names: the state holds the plug-in's own
// chunk, which names parameters by index.
juce::String parameterIdFor (const juce::AudioProcessor& owner, int index)
{
    return owner.wrapperType == juce::AudioProcessor::wrapperType_LV2
               ? juce::String::formatted ("param%02d", index)
               : juce::String (index);
}
} // namespace

HostParameter::HostParameter (Calvendrio2AudioProcessor& owner, int indexInTable)
    : juce::AudioProcessorParameterWithID (
          juce::ParameterID{ parameterIdFor (owner, indexInTable) },
          juce::String (owner.getParameterManager().getLongName (indexInTable)))
    , processor (owner)
    , index (indexInTable)
{
}

float HostParameter::getValue() const
{
    return processor.getParameterManager().getNormalizedValue (index);
}

void HostParameter::setValue (float newValue)
{
    processor.setParameter (index, newValue);
}

float HostParameter::getDefaultValue() const
{
    return processor.getParameterManager().getDefaultNormalizedValue (index);
}

juce::String HostParameter::getName (int maximumStringLength) const
{
    // The names of the two delay times follow the Mode switch, so they are
    // asked for every time rather than fixed at construction.
    return juce::String (processor.getParameterManager().getLongName (index))
        .substring (0, maximumStringLength);
}

juce::String HostParameter::getText (float normalisedValue, int maximumStringLength) const
{
    return processor.getParameterTextForValue (index, normalisedValue).substring (0, maximumStringLength);
}

float HostParameter::getValueForText (const juce::String& text) const
{
    const auto& manager = processor.getParameterManager();
    auto realValue = manager.getRealValue (index);

    if (!manager.parseValue (index, text.toRawUTF8(), realValue))
        return getValue();

    return manager.toNormalized (index, realValue);
}
