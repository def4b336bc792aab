#pragma once

#include <juce_graphics/juce_graphics.h>

// The two tones the whole interface is drawn in: the editor, its controls, the
// about panel and the preset browser. Dimmed forms keep the colour and replace
// only its alpha (juce::Colour::withAlpha).
namespace UiColours
{
inline const juce::Colour backgroundColour{ 0xff1f1f1fu };
inline const juce::Colour foregroundColour{ 0xffe7e7e7u };
} // namespace UiColours
