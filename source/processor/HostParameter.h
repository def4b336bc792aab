#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class Calvendrio2AudioProcessor;

// What a host sees of one parameter: a thin object that forwards value, name,
// text and default to the processor's index-based operations. Its ID is the
// decimal index ("0" to "17"), the ID hosts and saved projects know the
// parameter by ("param00" to "param17" in the LV2 deliverable, see the .cpp).
class HostParameter final : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (Calvendrio2AudioProcessor& owner, int index);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override { return {}; }
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    bool isMetaParameter() const override { return true; }

private:
    Calvendrio2AudioProcessor& processor;
    const int index;
};
