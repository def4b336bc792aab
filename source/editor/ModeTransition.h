#pragma once

#include "editor/EditorLayout.h"

// The slide between the Single layout (one centred delay knob) and the Dual
// layout (two stacked ones): 25 timer ticks of 0.04, eased with smootherStep,
// while the second knob fades in or out.
namespace ModeTransition
{
constexpr float step = 0.04f;
// Past the end, so that a freshly opened window runs no transition.
constexpr float settled = 1.1f;

inline bool isRunning (float fade) noexcept
{
    return fade < 1.0f;
}

// 6v^5 - 15v^4 + 10v^3: starts and ends with zero speed and acceleration.
inline float smootherStep (float v) noexcept
{
    return v * v * v * (v * (v * 6.0f - 15.0f) + 10.0f);
}

struct Frame
{
    juce::Rectangle<int> knob1;
    juce::Rectangle<int> knob2;
    float knob2Alpha = 1.0f;
};

// Where the two delay knobs are at `fade` (0 to 1) of a change towards Dual
// (towardsDual) or towards Single.
inline Frame frameAt (const EditorLayout::Scale& s, bool towardsDual, float fade) noexcept
{
    const auto e = smootherStep (fade);
    const auto u = s.u;
    const auto x = EditorLayout::delayKnobX (s);
    const auto size = EditorLayout::delayKnobSize (s);

    Frame frame;

    if (towardsDual)
    {
        frame.knob1 = { x, (int) ((6.0f * u - 12.0f * u) * e + 12.0f * u), size, size };
        frame.knob2 = { x, (int) ((18.0f * u - 12.0f * u) * e + 12.0f * u), size, size };
        frame.knob2Alpha = fade;
    }
    else
    {
        frame.knob1 = { x, (int) ((12.0f * u - 6.0f * u) * e + 6.0f * u), size, size };
        frame.knob2 = { x, (int) ((12.0f * u - 18.0f * u) * e + 18.0f * u), size, size };
        frame.knob2Alpha = 1.0f - fade;
    }

    return frame;
}
} // namespace ModeTransition
