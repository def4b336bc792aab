#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Placeholder spine: passes audio through until the real processor lands.
class Calvendrio2AudioProcessor : public juce::AudioProcessor
{
public:
    Calvendrio2AudioProcessor();
    ~Calvendrio2AudioProcessor() override = default;

    const juce::String getName() const override { return "Calvendrio 2"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
