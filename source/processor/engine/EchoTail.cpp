#include "processor/engine/EchoTail.h"

#include "params/ParameterIndex.h"
#include "params/vw_paramManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kFallDb = 90.0;
constexpr double kClipRaiseDb = 3.5218251811136247; // 20 log10 (1.5)
constexpr double kMinDelayMs = 4.0;
constexpr double kMaxDelayMs = 2000.0;
constexpr double kLfoSwingMs = 50.0;
constexpr double kShortestSeconds = 0.25;
constexpr double kLongestSeconds = 64.0;

// A line's delay time at its longest: x2 Time and the LFO's full swing
// included, held in the lines' range.
double longestDelayMs (float time, bool synced, double bpm, bool doubled, float lfoDepth)
{
    const double ms = synced ? static_cast<double> (time) * 60000.0 / bpm : static_cast<double> (time);
    return std::clamp (ms * (doubled ? 2.0 : 1.0) + static_cast<double> (lfoDepth) * kLfoSwingMs, kMinDelayMs,
                       kMaxDelayMs);
}
} // namespace

EchoTailControls EchoTailControls::from (const vw_paramManager& manager, double bpm) noexcept
{
    EchoTailControls c;
    c.delayTime1 = manager.getProcessValueWithSync (ParamIndex::delayTime1, c.synced1);
    c.delayTime2 = manager.getProcessValueWithSync (ParamIndex::delayTime2, c.synced2);
    c.bpm = bpm;
    c.doubled = manager.getProcessValue (ParamIndex::x2Time) > 0.5f;
    c.lfoDepth = manager.getProcessValue (ParamIndex::lfoDepth);
    // The signal path takes Feedback's gain from the decibels (the manager's
    // process value of a decibel parameter reads silence at the bottom of its
    // travel, where the repeats still sound at -30 dB).
    c.feedbackDb = manager.getRealValue (ParamIndex::feedback);
    c.saturation = manager.getProcessValue (ParamIndex::saturation);
    c.loop = manager.getProcessValue (ParamIndex::loop) > 0.5f;
    return c;
}

double echoTailSeconds (const EchoTailControls& c) noexcept
{
    constexpr auto infinite = std::numeric_limits<double>::infinity();

    // Loop recirculates the buffer by itself: the content stays for good.
    if (c.loop)
        return infinite;

    // One pass round the loop: the clip at the line input, the feedback gain
    // and the feedback shaper. Small repeats see the most gain (the clip
    // raises them by 1.5, less as they grow, and the shaper's limit only
    // takes away), and the filters only take away too, so the small-signal
    // gain of a pass bounds the decay of every repeat. At 0 dB or more the
    // repeats grow until the clip and the shaper's limit hold them: they never
    // fall silent.
    const double s = std::clamp (static_cast<double> (c.saturation), 0.0, 1.0);
    const double s98 = s * 0.98;
    const double shaperGain = (1.0 + 10.0 * s98 * s98 * s98) * (1.0 - 0.75 * s);
    const double passDb = kClipRaiseDb + static_cast<double> (c.feedbackDb) + 20.0 * std::log10 (shaperGain);
    if (!(passDb < 0.0))
        return infinite;

    // The first repeat may come out above the input (the clip raises it): the
    // fall is counted from there. One delay time more for the first repeat to
    // come, and one for Reverse, which plays the delay time it holds backwards
    // once when switched on.
    const double passes = (kFallDb + kClipRaiseDb) / -passDb;
    const double bpm = std::isfinite (c.bpm) && c.bpm > 0.0 ? c.bpm : 120.0;
    const double longestMs = std::max (longestDelayMs (c.delayTime1, c.synced1, bpm, c.doubled, c.lfoDepth),
                                       longestDelayMs (c.delayTime2, c.synced2, bpm, c.doubled, c.lfoDepth));
    const double seconds = longestMs * 0.001 * (passes + 2.0);

    double reported = kShortestSeconds;
    while (reported < seconds && reported < kLongestSeconds)
        reported *= 2.0;
    return reported;
}
