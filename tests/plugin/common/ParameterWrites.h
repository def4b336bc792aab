// Parameter writes the plug-in tests share, by name. Plain C++ without JUCE,
// so that the lilv host test can use them too.
#pragma once

#include "params/ParameterIndex.h"

namespace calvendrio_test
{
struct ParameterWrite
{
    int index;
    float value; // normalised
};

// Dual routing with the delay times in milliseconds, then every knob away
// from its default and Ping-Pong on. Mode and Tempo Sync come first, so that
// the two delay times keep values of their own. The switches that hold or
// turn the repeats around (x2 Time, Loop, Reverse) stay off.
inline constexpr ParameterWrite everyKnobMovedInDualRouting[] = {
    { ParamIndex::mode, 1.0f },         { ParamIndex::tempoSync, 0.0f }, { ParamIndex::delayTime1, 0.3f },
    { ParamIndex::delayTime2, 0.45f },  { ParamIndex::feedback, 0.7f },  { ParamIndex::mix, 0.6f },
    { ParamIndex::highCut, 0.5f },      { ParamIndex::lowCut, 0.3f },    { ParamIndex::saturation, 0.4f },
    { ParamIndex::lfoRate, 0.5f },      { ParamIndex::lfoDepth, 0.3f },  { ParamIndex::inputDrive, 0.9f },
    { ParamIndex::outputLevel, 0.85f }, { ParamIndex::pingPong, 1.0f },  { ParamIndex::width, 0.7f },
};

// The switches everyKnobMovedInDualRouting leaves off, on.
inline constexpr ParameterWrite remainingSwitchesOn[] = {
    { ParamIndex::x2Time, 1.0f },
    { ParamIndex::loop, 1.0f },
    { ParamIndex::reverse, 1.0f },
};
} // namespace calvendrio_test
