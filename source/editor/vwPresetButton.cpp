/*
 * Paints a button in one of three styles: its text, a pill-shaped switch with a round thumb, or
 * nothing, which leaves only a clickable area. The switch's shapes come from functions that depend
 * only on size and toggle state.
 */
#include "editor/vwPresetButton.h"

namespace
{
constexpr float fontHeight = 16.0f;
constexpr float hoveredAlpha = 1.0f;
constexpr float restingAlpha = 0.5f;
} // namespace

vwPresetButton::vwPresetButton() = default;
vwPresetButton::~vwPresetButton() = default;

juce::Rectangle<float> vwPresetButton::pillBounds (int width, int height) noexcept
{
    return { 1.0f, 1.0f, (float) (width - 2), (float) (height - 2) };
}

float vwPresetButton::pillCornerSize (int height) noexcept
{
    return (float) (height * 0.5);
}

juce::Rectangle<float> vwPresetButton::thumbBounds (int width, int height, bool isOn) noexcept
{
    const auto diameter = (float) (height - 4);
    // For 36 by 18 the thumb is 14 wide and starts at 2 when off and at 20 when on, ending at 34.
    // The 2-pixel gap matches on both sides only when the width is twice the height.
    return { isOn ? (float) (width / 2 + 2) : 2.0f, 2.0f, diameter, diameter };
}

void vwPresetButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    g.setFont (fontHeight);
    g.setColour (baseColour.withAlpha (shouldDrawButtonAsHighlighted ? hoveredAlpha : restingAlpha));

    switch (buttonStyle)
    {
        case textStyle:
            g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, true);
            break;

        case switchStyle:
            // Replaces the hover-dependent alpha set above, so a switch looks the same with or
            // without the mouse over it.
            g.setColour (baseColour);
            g.fillRoundedRectangle (pillBounds (getWidth(), getHeight()), pillCornerSize (getHeight()));
            g.setColour (thumbColour);
            g.fillEllipse (thumbBounds (getWidth(), getHeight(), getToggleState()));
            break;

        case hotspotStyle:
        default:
            break;
    }
}
