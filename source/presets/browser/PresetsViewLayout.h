#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the preset browser's parts go, in its unit u (a hundredth of its
// width); bounds truncate toward zero.
namespace PresetsViewLayout
{
// The ten click areas, by component ID "0" to "9".
enum ButtonId : int
{
    userButton = 0,
    factoryButton,
    copyButton,
    pasteButton,
    saveButton,
    deleteButton,
    closeButton,
    cancelButton,
    commitButton,
    ignoreButton,
    numButtons
};

inline float unitFor (int width) noexcept
{
    return (float) (width * 0.01);
}

inline int rowHeight (float u) noexcept
{
    return juce::jmax (1, (int) (3.0f * u));
}

inline juce::Rectangle<int> listBounds (float u) noexcept
{
    return { (int) (8.0f * u), (int) (2.0f * u), (int) (30.0f * u), (int) (29.0f * u) };
}

juce::Rectangle<int> buttonBounds (float u, int id) noexcept;
} // namespace PresetsViewLayout
