#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where every control of the main window goes. The whole window is measured in
// one unit, a hundredth of its width, so the layout scales with the window.
//
// A few factors are not exact in float (11.667, 18.333, 1.8, ...); their
// products with the unit are formed in double and rounded back to float, the
// rest of each expression is float, and component bounds truncate toward zero.
namespace EditorLayout
{
constexpr int minWidth = 450;
constexpr int minHeight = 150;
constexpr int maxWidth = 1800;
constexpr int maxHeight = 600;
constexpr double aspectRatio = 3.0;

// u (a hundredth of the width) and cx (the horizontal centre) for one width.
struct Scale
{
    int width = 0;
    int height = 0;
    float u = 0.0f;
    float cx = 0.0f;
};

Scale scaleFor (int width, int height) noexcept;

// The product of the unit with a factor that float cannot hold exactly.
inline float times (float u, double factor) noexcept
{
    return (float) ((double) u * factor);
}

constexpr int numKnobs = 12;
constexpr int numSwitches = 6;
constexpr int firstSwitchParameter = 11;
constexpr int delayKnob1 = 6;
constexpr int delayKnob2 = 7;
constexpr int feedbackKnob = 8;
constexpr int modeSwitch = 5;

struct KnobPlace
{
    int parameter;
    float xUnitsFromCentre; // x = (int) (cx + k * u)
    float yUnits;           // y = (int) (k * u); the delay knobs are placed by mode instead
    bool inverted;          // sits on the light centre panel
    float labelOffset;      // the name starts this fraction of the knob's height down
};

extern const std::array<KnobPlace, numKnobs> knobs;

struct SwitchPlace
{
    int parameter;
    double xUnitsFromCentre;
    double yUnits;
    bool light; // light body and dark thumb, for the dark side panel
};

extern const std::array<SwitchPlace, numSwitches> switches;

// Knobs 0 to 5 and 8 to 11 at their fixed places.
juce::Rectangle<int> knobBounds (const Scale& s, int knob) noexcept;

// The two delay-time knobs: one centred knob in Single mode, two stacked in
// Dual mode. In Single mode the second knob has no place of its own.
int delayKnobX (const Scale& s) noexcept;
int delayKnobSize (const Scale& s) noexcept;
juce::Rectangle<int> delayKnob1Bounds (const Scale& s, bool dual) noexcept;
juce::Rectangle<int> delayKnob2DualBounds (const Scale& s) noexcept;

juce::Rectangle<int> switchBounds (const Scale& s, int index) noexcept;
juce::Rectangle<int> presetButtonBounds (const Scale& s) noexcept;
juce::Rectangle<int> aboutButtonBounds (const Scale& s) noexcept;
juce::Rectangle<int> resizerBounds (const Scale& s) noexcept;

// The preset browser covers the window; its height is a third of the width,
// truncated (299 at a width of 900).
juce::Rectangle<int> presetBrowserBounds (int width) noexcept;
} // namespace EditorLayout
