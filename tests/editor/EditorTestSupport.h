#pragma once

#include "editor/Calvendrio2AudioProcessorEditor.h"
#include "params/ParameterIndex.h"
#include "processor/Calvendrio2AudioProcessor.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace EditorTest
{
// A synthetic mouse event on a component, at its centre unless told otherwise.
inline juce::MouseEvent mouseEvent (juce::Component& target, juce::ModifierKeys mods, int numClicks = 1,
                                    juce::Point<float> dragOffset = {})
{
    const auto centre = target.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             centre + dragOffset,
             mods,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &target,
             &target,
             now,
             centre,
             now,
             numClicks,
             dragOffset != juce::Point<float>() };
}

inline juce::ModifierKeys leftButton (int extraModifiers = 0)
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extraModifiers);
}

// A button press as a user makes it: press and release over the button, so
// that JUCE toggles it (where it toggles) and calls its listeners.
inline void click (juce::Button& button)
{
    button.triggerClick();
    testsupport::pumpMessages (10);
}

inline void tick (Calvendrio2AudioProcessorEditor& editor, int count = 1)
{
    for (int i = 0; i < count; ++i)
        editor.timerCallback();
}

// What a host learns through the parameters.
struct HostRecorder final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    bool received (int index, float value) const
    {
        for (const auto& change : changes)
            if (change.first == index && change.second == value)
                return true;
        return false;
    }

    std::vector<std::pair<int, float>> changes;
};

// A processor with an open editor, inside a window on the (virtual) desktop
// as a host shows it: the editor itself is not a desktop window.
struct OpenEditor
{
    explicit OpenEditor (Calvendrio2AudioProcessor& p)
        : editor (std::make_unique<Calvendrio2AudioProcessorEditor> (p))
    {
        window.setSize (EditorLayout::maxWidth, EditorLayout::maxHeight);
        window.addAndMakeVisible (*editor);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    Calvendrio2AudioProcessorEditor& operator*() const { return *editor; }
    Calvendrio2AudioProcessorEditor* operator->() const { return editor.get(); }

    juce::Component window;
    std::unique_ptr<Calvendrio2AudioProcessorEditor> editor;
};

inline void setMode (Calvendrio2AudioProcessor& processor, bool dual)
{
    processor.setParameterNotifyingHost (ParamIndex::mode, dual ? 1.0f : 0.0f);
}
} // namespace EditorTest
