/*
 * Fills the general manager with the plug-in's fixed table of parameters and renames two of them
 * according to the routing. The constructor walks the table once and hands each row to
 * defineParam, which sets up range, kind, taper and default. After that, getLongName is the only
 * lookup here, and it depends on the current value of another parameter.
 */
#include "params/ParameterManager.h"

namespace
{
// Fields run in defineParam's argument order. Minimum, maximum and default are real values in the
// row's unit, so a percent row says 50, not 0.5.
struct Row
{
    int index;
    const char* longName;
    const char* shortName;
    const char* unit;
    float minimum;
    float maximum;
    float defaultValue;
    int kind;
};

using namespace ParamIndex;
using namespace ParamKind;

// Delay times default to the middle of their travel, 502 ms; Feedback, Low Cut
// and High Cut to the bottom of theirs.
constexpr Row kRows[] = {
    { inputDrive, "Input Drive", "Drive", "dB", -80.0f, 3.0f, 0.0f, decibels },
    { highCut, "High Cut", "Hi Cut", "Hz", 4000.0f, 8000.0f, 4000.0f, logarithmic },
    { lowCut, "Low Cut", "Low Cut", "Hz", 100.0f, 1500.0f, 100.0f, logarithmic },
    { saturation, "Saturation", "Saturate", "%", 0.0f, 100.0f, 0.0f, percent },
    { lfoRate, "LFO Rate", "LFO Rate", "Hz", 0.01f, 5.0f, 1.0f, logarithmic },
    { lfoDepth, "LFO Depth", "LFO Amt", "%", 0.0f, 100.0f, 0.0f, percent },
    { delayTime1, "Delay Time 1", "DelayTm1", "msec", 4.0f, 1000.0f, 502.0f, timeOrDivision },
    { delayTime2, "Delay Time 2", "DelayTm2", "msec", 4.0f, 1000.0f, 502.0f, timeOrDivision },
    { feedback, "Feedback", "Feedback", "dB", -30.0f, 0.0f, -30.0f, decibels },
    { mix, "Mix", "Mix", "% Wet", 0.0f, 100.0f, 50.0f, percent },
    { outputLevel, "Output Level", "Output", "dB", -40.0f, 3.0f, 0.0f, decibels },
    { x2Time, "x2 Time", "x2 Time", "", 0.0f, 1.0f, 0.0f, toggle },
    { tempoSync, "Tempo Sync", "Sync", "", 0.0f, 1.0f, 1.0f, toggle },
    { loop, "Loop", "Loop", "", 0.0f, 1.0f, 0.0f, toggle },
    { reverse, "Reverse", "Reverse", "", 0.0f, 1.0f, 0.0f, toggle },
    { pingPong, "Ping-Pong", "PingPong", "", 0.0f, 1.0f, 0.0f, toggle },
    { mode, "Mode", "Mode", "", 0.0f, 1.0f, 0.0f, toggle },
    { width, "Width", "Width", "%", 0.0f, 100.0f, 100.0f, percent },
};
// This checks the number of rows only. A repeated index would still compile, and the later row
// would then redefine the earlier one.
static_assert (sizeof (kRows) / sizeof (kRows[0]) == ParamIndex::count, "one row per parameter");
} // namespace

ParameterManager::ParameterManager()
{
    for (const Row& row : kRows)
        defineParam (row.index, row.longName, row.shortName, row.unit, row.minimum, row.maximum,
                     row.defaultValue, row.kind);
}

ParameterManager::~ParameterManager() = default;

std::string ParameterManager::getLongName (int index) const
{
    // Mode is read afresh on each call, so the names follow a routing change without any
    // notification. Below 0.5, index 6 reads "Delay Time" and index 7 reads "--"; otherwise both
    // fall through to their table names.
    const bool singleRouting = getProcessValue (mode) < 0.5f;
    if (singleRouting && index == delayTime1)
        return "Delay Time";
    if (singleRouting && index == delayTime2)
        return "--";
    return vw_paramManager::getLongName (index);
}
