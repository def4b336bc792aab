#include "editor/Calvendrio2AudioProcessorEditor.h"

#include "editor/EmbeddedTypefaces.h"
#include "editor/ModeTransition.h"
#include "ui/UiColours.h"

using UiColours::backgroundColour;
using UiColours::foregroundColour;

Calvendrio2AudioProcessorEditor::Calvendrio2AudioProcessorEditor (Calvendrio2AudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , processor (p)
{
    // The corner handle is the only way to resize: it keeps 3:1 within the
    // limits. It is invisible; the three-dot grip is painted instead.
    resizer = std::make_unique<juce::ResizableCornerComponent> (this, &sizeLimits);
    addAndMakeVisible (*resizer);
    sizeLimits.setSizeLimits (EditorLayout::minWidth, EditorLayout::minHeight, EditorLayout::maxWidth,
                              EditorLayout::maxHeight);
    sizeLimits.setFixedAspectRatio (EditorLayout::aspectRatio);
    resizer->setAlpha (0.0f);

    heavyTypeface = EmbeddedTypefaces::createHeavy();
    mediumTypeface = EmbeddedTypefaces::createMedium();

    setUpKnobs();
    setUpSwitches();
    setUpButtons();

    setSize (processor.editorWidth, processor.editorHeight);

    modeFade = ModeTransition::settled;
    modeIsDual = modeIsDualInProcessor();
    startTimer (timerIntervalMs);
}

Calvendrio2AudioProcessorEditor::~Calvendrio2AudioProcessorEditor()
{
    stopTimer();
    delete aboutSplash.getComponent();
    presetsView.reset();
}

void Calvendrio2AudioProcessorEditor::setUpKnobs()
{
    auto& manager = processor.getParameterManager();

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        auto& knob = knobs[k];
        const auto index = EditorLayout::knobs[k].parameter;

        addAndMakeVisible (knob);
        knob.setRange (0.0, 1.0, 0.001);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.setAlpha (1.0f);
        knob.setColour (juce::Slider::rotarySliderFillColourId, backgroundColour);
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, foregroundColour);
        knob.paramIndex = index;
        knob.setValue (processor.getParameter (index), juce::dontSendNotification);
        // A double-click, or a click with Alt alone, returns to the default.
        knob.setDoubleClickReturnValue (true, manager.toNormalized (index, manager.getDefaultValue (index)),
                                        juce::ModifierKeys::altModifier);
        knob.addListener (this);
    }

    // The delay and feedback knobs sit on the light centre panel.
    for (auto k : { EditorLayout::delayKnob1, EditorLayout::delayKnob2, EditorLayout::feedbackKnob })
    {
        knobs[(size_t) k].setColour (juce::Slider::rotarySliderFillColourId, foregroundColour);
        knobs[(size_t) k].setColour (juce::Slider::rotarySliderOutlineColourId, backgroundColour);
    }

    // In Single mode the second delay knob hides behind the first.
    knobs[EditorLayout::delayKnob2].toBack();
}

void Calvendrio2AudioProcessorEditor::setUpSwitches()
{
    auto& manager = processor.getParameterManager();

    for (size_t i = 0; i < switches.size(); ++i)
    {
        auto& button = switches[i];
        const auto index = EditorLayout::switches[i].parameter;

        addAndMakeVisible (button);
        button.buttonStyle = vwPresetButton::switchStyle;
        button.baseColour = EditorLayout::switches[i].light ? foregroundColour : backgroundColour;
        button.thumbColour = EditorLayout::switches[i].light ? backgroundColour : foregroundColour;
        button.buttonId = index;
        button.setClickingTogglesState (true);
        button.setToggleState (manager.getProcessValue (index) != 0.0f, juce::dontSendNotification);
        button.addListener (this);
    }
}

void Calvendrio2AudioProcessorEditor::setUpButtons()
{
    addAndMakeVisible (presetButton);
    presetButton.buttonStyle = vwPresetButton::textStyle;
    presetButton.baseColour = backgroundColour;
    presetButton.buttonId = presetButtonId;
    presetButton.setButtonText (processor.currentPresetName);
    presetButton.setAlpha (0.0f);
    presetButton.addListener (this);

    addAndMakeVisible (aboutButton);
    aboutButton.buttonStyle = vwPresetButton::hotspotStyle;
    aboutButton.buttonId = aboutButtonId;
    aboutButton.addListener (this);
}

//==============================================================================
EditorLayout::Scale Calvendrio2AudioProcessorEditor::currentScale() const noexcept
{
    auto s = EditorLayout::scaleFor (getWidth(), getHeight());
    s.u = scaleUnit;
    s.cx = centreX;
    return s;
}

bool Calvendrio2AudioProcessorEditor::modeIsDualInProcessor() const
{
    return processor.getParameterManager().getProcessValue (ParamIndex::mode) != 0.0f;
}

void Calvendrio2AudioProcessorEditor::resized()
{
    const auto s = EditorLayout::scaleFor (getWidth(), getHeight());
    scaleUnit = s.u;
    centreX = s.cx;

    // The next window opens at this size.
    processor.editorWidth = getWidth();
    processor.editorHeight = getHeight();

    resizer->setBounds (EditorLayout::resizerBounds (s));

    for (int k = 0; k < EditorLayout::numKnobs; ++k)
        if (k != EditorLayout::delayKnob1 && k != EditorLayout::delayKnob2)
            knobs[(size_t) k].setBounds (EditorLayout::knobBounds (s, k));

    for (int i = 0; i < EditorLayout::numSwitches; ++i)
        switches[(size_t) i].setBounds (EditorLayout::switchBounds (s, i));

    presetButton.setBounds (EditorLayout::presetButtonBounds (s));
    aboutButton.setBounds (EditorLayout::aboutButtonBounds (s));

    placeDelayKnobs (modeIsDualInProcessor());

    // A browser left open over a window that changes size follows it.
    if (presetsView != nullptr && presetsView->getParentComponent() == this)
        presetsView->setBounds (EditorLayout::presetBrowserBounds (getWidth()));
}

void Calvendrio2AudioProcessorEditor::placeDelayKnobs (bool dual)
{
    const auto s = currentScale();
    knobs[EditorLayout::delayKnob1].setBounds (EditorLayout::delayKnob1Bounds (s, dual));

    // In Single mode the second knob stays where it is: hidden behind the
    // first, or unplaced (zero size) in a window opened in Single mode.
    if (dual)
        knobs[EditorLayout::delayKnob2].setBounds (EditorLayout::delayKnob2DualBounds (s));
}

//==============================================================================
void Calvendrio2AudioProcessorEditor::timerCallback()
{
    // Cleared before the values are read, so that a change landing while they
    // are read raises the flag again and is picked up at the next tick.
    if (processor.editorNeedsRefresh.exchange (false, std::memory_order_relaxed))
    {
        refreshControls();
        followMode();
    }

    advanceModeTransition();

    // In Single mode the second knob is hidden and its changes are not
    // forwarded: the second time only follows the first.
    if (!modeIsDual && !ModeTransition::isRunning (modeFade))
        knobs[EditorLayout::delayKnob2].removeListener (this);

    repaint();
}

void Calvendrio2AudioProcessorEditor::refreshControls()
{
    auto& manager = processor.getParameterManager();

    for (auto& knob : knobs)
        knob.setValue (processor.getParameter (knob.paramIndex), juce::dontSendNotification);

    for (auto& button : switches)
        button.setToggleState (manager.getProcessValue (button.buttonId) != 0.0f, juce::dontSendNotification);
}

void Calvendrio2AudioProcessorEditor::followMode()
{
    const auto mode = processor.getParameterManager().getProcessValue (ParamIndex::mode);

    if ((modeIsDual ? 1.0f : 0.0f) == mode)
        return;

    modeIsDual = mode != 0.0f;
    modeFade = 0.0f;

    // Listener sets ignore a second add, so this is safe while already listening.
    if (modeIsDual)
        knobs[EditorLayout::delayKnob2].addListener (this);
}

void Calvendrio2AudioProcessorEditor::advanceModeTransition()
{
    auto& knob2 = knobs[EditorLayout::delayKnob2];

    if (!ModeTransition::isRunning (modeFade))
        return;

    modeFade += ModeTransition::step;

    if (ModeTransition::isRunning (modeFade))
    {
        const auto frame = ModeTransition::frameAt (currentScale(), modeIsDual, modeFade);
        knobs[EditorLayout::delayKnob1].setBounds (frame.knob1);
        knob2.setBounds (frame.knob2);
        knob2.setAlpha (frame.knob2Alpha);
        return;
    }

    // Finished: the same layout as a window opened in this mode.
    placeDelayKnobs (modeIsDual);

    if (modeIsDual)
    {
        knob2.setAlpha (1.0f);
    }
    else
    {
        // Behind the first knob with no size, as in a window opened in Single
        // mode, so that none of it (nor its value text) shows.
        knob2.setBounds (knob2.getX(), knob2.getY(), 0, 0);
    }
}

//==============================================================================
void Calvendrio2AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (auto* knob = dynamic_cast<vwSlider*> (slider))
        processor.setParameterNotifyingHost (knob->paramIndex, (float) knob->getValue());
}

void Calvendrio2AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    auto* clicked = dynamic_cast<vwPresetButton*> (button);

    if (clicked == nullptr)
        return;

    const auto id = clicked->buttonId;

    if (id >= EditorLayout::firstSwitchParameter &&
        id < EditorLayout::firstSwitchParameter + EditorLayout::numSwitches)
        processor.setParameterNotifyingHost (id, clicked->getToggleState() ? 1.0f : 0.0f);
    else if (id == aboutButtonId)
        openAboutSplash();
    else if (id == presetButtonId)
        togglePresetsView();
}

void Calvendrio2AudioProcessorEditor::openAboutSplash()
{
    delete aboutSplash.getComponent();

    auto* splash = new vwAboutSplash();
    aboutSplash = splash;
    addAndMakeVisible (splash);
    // The panel covers this window, wherever the window sits in its parent.
    splash->setBounds (getLocalBounds());
    splash->setVisible (true);
    splash->setAlwaysOnTop (true);
}

void Calvendrio2AudioProcessorEditor::togglePresetsView()
{
    if (presetsView != nullptr && presetsView->isShowing())
    {
        closePresetsView();
        return;
    }

    // Each opening starts a fresh browser, in normal mode.
    presetsView.reset();
    presetsView = std::make_unique<CPresetsView> (processor);
    presetsView->onClose = [this] { closePresetsView(); };
    addAndMakeVisible (*presetsView);
    presetsView->setBounds (EditorLayout::presetBrowserBounds (getWidth()));
    presetsView->setVisible (true);
    presetsView->setAlwaysOnTop (true);
    presetsView->refreshPresetList();
}

void Calvendrio2AudioProcessorEditor::closePresetsView()
{
    // Kept until the next opening or the end of the window: the close may
    // come from one of the browser's own buttons.
    if (presetsView != nullptr)
        removeChildComponent (presetsView.get());
}
