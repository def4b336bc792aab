#pragma once

#include "params/ParameterIndex.h"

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

struct KnobPlace
{
    int parameter;
    float xUnitsFromCentre; // x = (int) (cx + k * u)
    float yUnits;           // y = (int) (k * u); the delay knobs are placed by mode instead
    bool inverted;          // sits on the light centre panel
    float labelOffset;      // the name starts this fraction of the knob's height down
};

struct SwitchPlace
{
    int parameter;
    double xUnitsFromCentre;
    double yUnits;
    bool light; // light body and dark thumb, for the dark side panel
};

constexpr int numKnobs = 12;
constexpr int numSwitches = 6;

// clang-format off
inline constexpr std::array<KnobPlace, numKnobs> knobs { {
    { ParamIndex::inputDrive,  -48.0f,  7.0f, false, 0.6f },
    { ParamIndex::highCut,     -38.0f,  7.0f, false, 0.6f },
    { ParamIndex::lowCut,      -38.0f, 19.0f, false, 0.6f },
    { ParamIndex::saturation,  -48.0f, 19.0f, false, 0.6f },
    { ParamIndex::lfoRate,     -28.0f,  7.0f, false, 0.6f },
    { ParamIndex::lfoDepth,    -28.0f, 19.0f, false, 0.6f },
    { ParamIndex::delayTime1,  -12.0f, 12.0f, true,  0.5f },
    { ParamIndex::delayTime2,  -12.0f, 18.0f, true,  0.5f },
    { ParamIndex::feedback,     -1.0f, 13.0f, true,  0.6f },
    { ParamIndex::mix,          39.0f, 19.0f, false, 0.6f },
    { ParamIndex::outputLevel,  29.0f, 19.0f, false, 0.6f },
    { ParamIndex::width,        19.0f, 19.0f, false, 0.6f },
} };

inline constexpr std::array<SwitchPlace, numSwitches> switches { {
    { ParamIndex::x2Time,    10.0,  5.0,    false },
    { ParamIndex::tempoSync, 10.0,  11.667, false },
    { ParamIndex::loop,      10.0,  25.0,   false },
    { ParamIndex::reverse,   10.0,  18.333, false },
    { ParamIndex::pingPong,  35.5,  9.5,    true },
    { ParamIndex::mode,      25.5,  9.5,    true },
} };
// clang-format on

// The knob or switch of a parameter, or -1 when it has none.
constexpr int knobOf (int parameter) noexcept
{
    for (int k = 0; k < numKnobs; ++k)
        if (knobs[(size_t) k].parameter == parameter)
            return k;
    return -1;
}

constexpr int switchOf (int parameter) noexcept
{
    for (int i = 0; i < numSwitches; ++i)
        if (switches[(size_t) i].parameter == parameter)
            return i;
    return -1;
}

constexpr int delayKnob1 = knobOf (ParamIndex::delayTime1);
constexpr int delayKnob2 = knobOf (ParamIndex::delayTime2);
constexpr int feedbackKnob = knobOf (ParamIndex::feedback);
constexpr int modeSwitch = switchOf (ParamIndex::mode);

// The switches are the parameters from x2 Time on, in index order: a click
// tells a switch by its parameter index.
constexpr int firstSwitchParameter = ParamIndex::x2Time;

constexpr bool everyParameterHasOneControl() noexcept
{
    for (int parameter = 0; parameter < ParamIndex::count; ++parameter)
        if ((knobOf (parameter) < 0) == (switchOf (parameter) < 0))
            return false;
    return true;
}

constexpr bool switchesFollowTheParameterOrder() noexcept
{
    for (int i = 0; i < numSwitches; ++i)
        if (switches[(size_t) i].parameter != firstSwitchParameter + i)
            return false;
    return true;
}

static_assert (numKnobs + numSwitches == ParamIndex::count, "one control per parameter");
static_assert (everyParameterHasOneControl(), "every parameter has a knob or a switch, not both");
static_assert (switchesFollowTheParameterOrder(), "switch i edits parameter firstSwitchParameter + i");
// The mode switch is the last, so the labelled switches are those before it.
static_assert (modeSwitch == numSwitches - 1, "Mode is the last switch");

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
