#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary knob that remembers which parameter it edits. Behaviour and drawing
// are juce::Slider's; the drawing comes from CustomLookAndFeel::drawRotarySlider.
class vwSlider : public juce::Slider
{
public:
    vwSlider() = default;
    ~vwSlider() override = default;

    int paramIndex = 0; // set by the editor

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vwSlider)
};
