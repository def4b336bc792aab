#pragma once

#include "editor/EditorLayout.h"
#include "editor/SharedLookAndFeel.h"
#include "editor/vwAboutSplash.h"
#include "editor/vwPresetButton.h"
#include "editor/vwSlider.h"
#include "presets/browser/CPresetsView.h"
#include "processor/Calvendrio2AudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The plug-in window: twelve knobs, six switches, the preset box that opens
// the preset browser, the maker's name that opens the about panel, and a name
// and live value under every control. One resizable 3:1 panel, laid out in a
// hundredth of its width; a 33 ms timer follows changes made behind its back
// (automation, preset loads, state restores) and animates the Mode change.
class Calvendrio2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                        public juce::Slider::Listener,
                                        public juce::Button::Listener,
                                        public juce::Timer
{
public:
    static constexpr int timerIntervalMs = 33;
    static constexpr int aboutButtonId = 19;
    static constexpr int presetButtonId = 20;

    explicit Calvendrio2AudioProcessorEditor (Calvendrio2AudioProcessor&);
    ~Calvendrio2AudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void timerCallback() override;

    // For tests and the screenshot tool: the children and the animation state.
    vwSlider& getKnob (int knob) noexcept { return knobs[(size_t) knob]; }
    vwPresetButton& getSwitch (int index) noexcept { return switches[(size_t) index]; }
    vwPresetButton& getPresetButton() noexcept { return presetButton; }
    vwPresetButton& getAboutButton() noexcept { return aboutButton; }
    juce::ResizableCornerComponent& getResizer() noexcept { return *resizer; }
    const juce::ComponentBoundsConstrainer& getSizeLimits() const noexcept { return sizeLimits; }
    CPresetsView* getPresetsView() noexcept { return presetsView.get(); }
    vwAboutSplash* getAboutSplash() noexcept { return aboutSplash.getComponent(); }
    bool isShowingDual() const noexcept { return modeIsDual; }
    float getModeFade() const noexcept { return modeFade; }

private:
    // Installs the plug-in's look-and-feel for as long as any editor lives.
    // First member, so that it outlives every child.
    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();

    Calvendrio2AudioProcessor& processor;

    juce::ComponentBoundsConstrainer sizeLimits;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;

    bool modeIsDual = false;
    float modeFade = 1.1f;
    float scaleUnit = 0.0f;
    float centreX = 0.0f;

    juce::Typeface::Ptr heavyTypeface;
    juce::Typeface::Ptr mediumTypeface;

    std::array<vwSlider, EditorLayout::numKnobs> knobs;
    std::array<vwPresetButton, EditorLayout::numSwitches> switches;
    vwPresetButton presetButton;
    vwPresetButton aboutButton;

    std::unique_ptr<CPresetsView> presetsView;
    // The about panel deletes itself when clicked; one still open when the
    // window closes is deleted with the window.
    juce::Component::SafePointer<vwAboutSplash> aboutSplash;

    EditorLayout::Scale currentScale() const noexcept;
    bool modeIsDualInProcessor() const;
    void setUpKnobs();
    void setUpSwitches();
    void setUpButtons();
    void placeDelayKnobs (bool dual);
    void refreshControls();
    void followMode();
    void advanceModeTransition();
    void togglePresetsView();
    void closePresetsView();
    void openAboutSplash();

    // Painting, in drawing order (see EditorPainting.cpp).
    void paintPanelAndTitles (juce::Graphics&) const;
    void paintKnobLabels (juce::Graphics&);
    void paintSwitchLabels (juce::Graphics&);
    void paintModeCaptions (juce::Graphics&);
    void paintPresetBox (juce::Graphics&);
    void paintLfoDot (juce::Graphics&) const;
    void paintResizeGrip (juce::Graphics&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Calvendrio2AudioProcessorEditor)
};
