#pragma once

// The plug-in's eighteen parameters by index. The numbers are public: hosts
// automate them, state chunks and preset files store values under them.
namespace ParamIndex
{
enum : int
{
    inputDrive = 0,
    highCut,
    lowCut,
    saturation,
    lfoRate,
    lfoDepth,
    delayTime1,
    delayTime2,
    feedback,
    mix,
    outputLevel,
    x2Time,
    tempoSync,
    loop,
    reverse,
    pingPong,
    mode,
    width,
    count // 18
};
} // namespace ParamIndex
