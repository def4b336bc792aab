/*
 * Turns a button ID and the unit u into pixel bounds, with each product cut to a whole number. At
 * a width of 900, u is 9.
 */
#include "presets/browser/PresetsViewLayout.h"

namespace PresetsViewLayout
{
namespace
{
// At u = 9 the user button spans y 18 to 72 and the factory button starts at 72, directly below.
juce::Rectangle<int> bankButton (float u, float yUnits) noexcept
{
    return { 0, (int) (yUnits * u), (int) (7.0f * u), (int) (6.0f * u) };
}

// COPY, PASTE, SAVE, DELETE and CLOSE along the bottom, 9u apart.
juce::Rectangle<int> actionButton (float u, int position) noexcept
{
    // The step is truncated before multiplying, so the gaps stay equal: at u = 9.5 it is 85 pixels
    // for each position.
    const auto x = (int) (48.0f * u) + position * (int) (9.0f * u);
    return { x, (int) (27.0f * u), (int) (7.0f * u), (int) (4.0f * u) };
}

// CANCEL and COMMIT stand above DELETE and CLOSE.
juce::Rectangle<int> confirmButton (float u, int below) noexcept
{
    return actionButton (u, below).withY ((int) (27.0f * u) - (int) (9.0f * u));
}
} // namespace

juce::Rectangle<int> buttonBounds (float u, int id) noexcept
{
    switch (id)
    {
        case userButton:
            return bankButton (u, 2.0f);
        case factoryButton:
            return bankButton (u, 8.0f);
        case copyButton:
        case pasteButton:
        case saveButton:
        case deleteButton:
        case closeButton:
            // Needs copyButton to closeButton to stay consecutive in ButtonId; they give positions
            // 0 to 4.
            return actionButton (u, id - copyButton);
        case cancelButton:
            return confirmButton (u, deleteButton - copyButton);
        case commitButton:
            return confirmButton (u, closeButton - copyButton);
        case ignoreButton:
        {
            // Computed once so that the box stays square, 13 by 13 at u = 9.
            const auto side = (int) (1.5f * u);
            return { (int) (57.0f * u), (int) (2.0f * u), side, side };
        }
        default:
            return {};
    }
}
} // namespace PresetsViewLayout
