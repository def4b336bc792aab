#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's one button class, drawn in one of three styles:
//  - text: the button text, at half opacity unless the mouse is over it;
//  - hotspot: nothing at all, a clickable area over something the editor draws;
//  - switch: a pill in baseColour with a circle in thumbColour that sits right
//    when the toggle state is on and left when it is off. Hovering does not
//    change a switch.
// Mouse handling, toggling and listeners are juce::TextButton's.
class vwPresetButton : public juce::TextButton
{
public:
    enum Style
    {
        textStyle = 0,
        hotspotStyle = 1,
        switchStyle = 2
    };

    vwPresetButton();
    ~vwPresetButton() override;

    // The switch's body and its circle, for a button of the given size.
    static juce::Rectangle<float> pillBounds (int width, int height) noexcept;
    static float pillCornerSize (int height) noexcept;
    static juce::Rectangle<float> thumbBounds (int width, int height, bool isOn) noexcept;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

    int buttonStyle = textStyle;
    int buttonId = 0; // the owner's dispatch key: a parameter index for switches, a command otherwise
    juce::Colour baseColour{ 0xffffffffu };
    juce::Colour thumbColour{ 0xffd63131u };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vwPresetButton)
};
