#include "processor/Calvendrio2AudioProcessor.h"

Calvendrio2AudioProcessor::Calvendrio2AudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Calvendrio2AudioProcessor();
}
