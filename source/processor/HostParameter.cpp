#include "processor/HostParameter.h"

#include "processor/Calvendrio2AudioProcessor.h"

HostParameter::HostParameter (Calvendrio2AudioProcessor& owner, int indexInTable)
    : juce::AudioProcessorParameterWithID (
          juce::ParameterID{ juce::String (indexInTable) },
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
