/*
 * Turns the window's size into pixel rectangles for its controls. scaleFor derives the unit and
 * the centre, and the other functions, apart from presetBrowserBounds, work from that Scale, so
 * parts that must line up need the same one. Nothing is stored here: equal inputs give equal
 * rectangles.
 */
#include "editor/EditorLayout.h"

namespace EditorLayout
{
Scale scaleFor (int width, int height) noexcept
{
    Scale s;
    s.width = width;
    s.height = height;
    s.u = (float) (width * 0.01);
    s.cx = (float) width * 0.5f;
    return s;
}

juce::Rectangle<int> knobBounds (const Scale& s, int knob) noexcept
{
    // The index is not checked. At width 900, u is 9 and cx is 450, so knob 0 gets x = 450 - 48 *
    // 9 = 18, y = 63 and a side of 63.
    const auto& place = knobs[(size_t) knob];
    const auto size = (int) (7.0f * s.u);
    return { (int) (s.cx + place.xUnitsFromCentre * s.u), (int) (place.yUnits * s.u), size, size };
}

int delayKnobX (const Scale& s) noexcept
{
    return (int) (s.cx - 12.0f * s.u);
}

int delayKnobSize (const Scale& s) noexcept
{
    return (int) (9.0f * s.u);
}

juce::Rectangle<int> delayKnob1Bounds (const Scale& s, bool dual) noexcept
{
    const auto size = delayKnobSize (s);
    // At width 900 the knob is 81 high and starts at 54 in Dual mode, so it ends at 135, clear of
    // the second knob at 162.
    return { delayKnobX (s), (int) ((dual ? 6.0f : 12.0f) * s.u), size, size };
}

juce::Rectangle<int> delayKnob2DualBounds (const Scale& s) noexcept
{
    const auto size = delayKnobSize (s);
    return { delayKnobX (s), (int) (18.0f * s.u), size, size };
}

juce::Rectangle<int> switchBounds (const Scale& s, int index) noexcept
{
    const auto& place = switches[(size_t) index];
    return { (int) (times (s.u, place.xUnitsFromCentre) + s.cx), (int) times (s.u, place.yUnits),
             (int) (4.0f * s.u), (int) (2.0f * s.u) };
}

juce::Rectangle<int> presetButtonBounds (const Scale& s) noexcept
{
    return { (int) (s.cx - 9.0f * s.u), (int) (2.0f * s.u), (int) (18.0f * s.u), (int) times (s.u, 2.5) };
}

juce::Rectangle<int> aboutButtonBounds (const Scale& s) noexcept
{
    return { (int) ((float) s.width - 20.0f * s.u), 0, (int) (20.0f * s.u), (int) (4.0f * s.u) };
}

juce::Rectangle<int> resizerBounds (const Scale& s) noexcept
{
    return { (int) ((float) s.width - 2.0f * s.u), (int) ((float) s.height - 2.0f * s.u), (int) (2.0f * s.u),
             (int) (2.0f * s.u) };
}

juce::Rectangle<int> presetBrowserBounds (int width) noexcept
{
    return { 0, 0, width, (int) (width * 0.3333333333) };
}
} // namespace EditorLayout
