#pragma once

#include <optional>

// Everything the signal path hears from its controls, handed over whole at each
// block start, each value in the unit the sound is made from. The processor
// fills it from its parameters; tests and tools can fill it directly. The
// defaults are the plug-in's own, except that the delay times start unsynced.
struct SignalControls
{
    // Milliseconds, or a length in beats (quarter notes) when synced.
    struct DelayTime
    {
        float value = 502.0f;
        bool synced = false;
    };

    float inputDriveDb = 0.0f;
    float highCutHz = 4000.0f;
    float lowCutHz = 100.0f;
    float saturation = 0.0f; // 0 to 1
    float lfoRateHz = 1.0f;
    float lfoDepth = 0.0f; // 0 to 1
    DelayTime delayTime1, delayTime2;
    float feedbackDb = -30.0f;
    float mixPercent = 50.0f;
    float outputLevelDb = 0.0f;
    bool x2Time = false;
    bool loop = false;
    bool reverse = false;
    bool pingPong = false;
    float width = 1.0f; // 0 to 1

    // The host's tempo, if its play head delivered one; unusable or missing
    // tempi keep the previous block's.
    std::optional<double> hostBpm;
};
