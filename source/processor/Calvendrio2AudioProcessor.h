#pragma once

#include "params/ParameterManager.h"
#include "processor/engine/SignalPath.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

// The one object a host creates per plug-in instance. It owns the parameters
// and the signal path and keeps, on behalf of the editor and the preset
// browser, the few values that must survive the editor window closing.
//
// Hosts see the eighteen parameters through small parameter objects (see
// HostParameter) that forward to the index-based operations below; those
// operations are the processor's own and everything inside the plug-in uses
// them.
class Calvendrio2AudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int kNumParameters = ParamIndex::count;

    Calvendrio2AudioProcessor();
    ~Calvendrio2AudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    // Hosts stop processing, or end an offline render, once the reported tail
    // has passed after the input, so the tail covers the echoes (see
    // EchoTail.h); it is infinite while they do not decay. Any thread.
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    // Defined with createPluginFilter in source/plugin, above the editor.
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    // One program. Hosts' conformance checks reject a program without a name,
    // so it is called "Default".
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    // The index-based parameter operations (indices 0 to 17).
    int getNumParameters() override { return kNumParameters; }
    float getParameter (int index) override;
    void setParameter (int index, float normalisedValue) override;
    const juce::String getParameterName (int index) override;
    const juce::String getParameterText (int index) override;
    bool isMetaParameter (int) const override { return true; }

    // setParameter, then tells the host (through the parameter object).
    void setParameterNotifyingHost (int index, float normalisedValue);

    // The text a host shows for a value other than the current one.
    juce::String getParameterTextForValue (int index, float normalisedValue) const;

    // The most recent LFO output, -1 to 1, for the editor's LFO dot.
    float getLastLfoValue() const noexcept { return signalPath.getLastLfoValue(); }
    const SignalPath& getSignalPath() const noexcept { return signalPath; }

    ParameterManager& getParameterManager() noexcept { return *paramManager; }
    const ParameterManager& getParameterManager() const noexcept { return *paramManager; }

    //==============================================================================
    // Presets (message thread). A load that succeeds makes the document's
    // presetName the current name; a file that cannot be read as a preset sets
    // it to "Error Loading Preset" and changes nothing else.

    // Adds pluginVersion, presetName (the current name) and the 18 values.
    void writePresetXml (juce::XmlElement& element);
    // Names the current preset after the file, then writes the document; true
    // when the file was written.
    bool savePresetFile (const juce::File& file);
    bool loadPresetFile (const juce::File& file);
    // Clipboard text; text that is not a preset document changes nothing.
    bool loadPresetText (const juce::String& text);
    // The current preset document as one line without declaration.
    juce::String getPresetText();
    // True when the element is a preset document and was applied.
    bool applyPresetXml (const juce::XmlElement& element);
    // Index 0 to 8; empty text for any other index.
    juce::String getFactoryPresetName (int index);
    bool loadFactoryPreset (int index);

    //==============================================================================
    juce::String currentPresetName{ "Default" };
    juce::String presetFileTag{ "Clv2PresetFile" };
    std::unique_ptr<ParameterManager> paramManager;
    bool factoryBankShown = true;
    bool ignoreMixOnPresetLoad = false;
    int editorWidth = 900;
    int editorHeight = 300;
    std::atomic<bool> editorNeedsRefresh{ true };

private:
    SignalPath signalPath;

    // A restored project must sound as it was saved, so a state restore writes
    // every value exactly: the Delay Time 1 and Mode links stay out of it.
    enum class Links
    {
        apply,
        skipDelayTimeLinks
    };

    void writeParameter (int index, float normalisedValue, Links links);
    void takeUpSampleRate (double rate);
    void writeLinkedParameter (int index, float normalisedValue);
    void deliverPendingHostNotifications();

    // Hosts drop a change the plug-in reports while it is applying one of
    // theirs, so the follow-on change of a link is reported from the message
    // thread shortly afterwards instead.
    class LinkedChangeNotifier final : private juce::Timer
    {
    public:
        explicit LinkedChangeNotifier (Calvendrio2AudioProcessor& p)
            : owner (p)
        {
            startTimer (kIntervalMs);
        }
        ~LinkedChangeNotifier() override { stopTimer(); }

    private:
        static constexpr int kIntervalMs = 15;
        void timerCallback() override { owner.deliverPendingHostNotifications(); }
        Calvendrio2AudioProcessor& owner;
    };

    // One bit per parameter index.
    std::atomic<std::uint32_t> pendingHostNotifications{ 0 };
    static_assert (kNumParameters <= 32, "a pending notification for every parameter fits one word");
    std::atomic<double> hostTempo{ 120.0 }; // the last usable play-head tempo, for the tail
    double announcedTail = 0.0;             // message thread only
    std::atomic<bool> modeShownAsDual{ false };
    std::atomic<bool> parameterNamesChanged{ false };
    std::vector<juce::AudioProcessorParameter*> hostParameters;
    std::unique_ptr<LinkedChangeNotifier> linkedChangeNotifier;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Calvendrio2AudioProcessor)
};
