#include "processor/engine/SignalPath.h"

#include "params/ParameterIndex.h"
#include "params/vw_paramManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
}

SignalPath::SignalPath()
    : delayLine1 (sampleRate)
    , delayLine2 (sampleRate)
    , lowCutL (sampleRate)
    , lowCutR (sampleRate)
    , highCutL (sampleRate)
    , highCutR (sampleRate)
    , lfo (sampleRate)
{
}

float SignalPath::decibelsToGain (float decibels) noexcept
{
    return static_cast<float> (std::pow (10.0, static_cast<double> (decibels) * 0.05));
}

void SignalPath::updateMixGains (float mixPercent) noexcept
{
    // Equal gains of 0.75 at the middle, so the middle of the knob is louder
    // than either end: dry and wet overlap rather than cross-fade.
    const float m = mixPercent * 0.01f;
    const float out = outputGain.load (relaxed);
    dryGain.store ((1.0f - m * m) * out, relaxed);
    wetGain.store ((1.0f - (m - 1.0f) * (m - 1.0f)) * out, relaxed);
}

void SignalPath::reactToParameter (int index, const vw_paramManager& manager) noexcept
{
    const float a = manager.getRealValue (index);

    switch (index)
    {
        case ParamIndex::inputDrive:
            inputGain.store (decibelsToGain (a), relaxed);
            break;
        case ParamIndex::highCut:
            highCutHz.store (a, relaxed);
            break;
        case ParamIndex::lowCut:
            lowCutRequest.request (a);
            break;
        case ParamIndex::saturation:
            saturation.store (manager.getProcessValue (index), relaxed);
            break;
        case ParamIndex::lfoRate:
            lfo.setRate (a);
            break;
        case ParamIndex::lfoDepth:
            lfoDepth.store (manager.getProcessValue (index), relaxed);
            break;

        case ParamIndex::feedback:
            if (manager.getRealValue (ParamIndex::loop) == 0.0f)
                feedbackGain.store (decibelsToGain (a), relaxed);
            break;

        case ParamIndex::mix:
            updateMixGains (a);
            break;

        case ParamIndex::outputLevel:
            outputGain.store (decibelsToGain (a), relaxed);
            updateMixGains (manager.getRealValue (ParamIndex::mix));
            break;

        case ParamIndex::x2Time:
            timeMultiplier.store (a > 0.5f ? 2.0f : 1.0f, relaxed);
            break;
        case ParamIndex::tempoSync:
            tempoSync.store (a > 0.5f, relaxed);
            break;

        case ParamIndex::loop:
        {
            // While looping, the lines recirculate by themselves; the feedback
            // path is silenced and comes back at the current Feedback value.
            const bool on = a > 0.5f;
            delayLine1.setLoop (on);
            delayLine2.setLoop (on);
            feedbackGain.store (on ? 0.0f : decibelsToGain (manager.getRealValue (ParamIndex::feedback)),
                                relaxed);
            break;
        }

        case ParamIndex::reverse:
            delayLine1.setReverseRequest (a > 0.5f);
            delayLine2.setReverseRequest (a > 0.5f);
            break;

        case ParamIndex::pingPong:
            pingPong.store (a != 0.0f, relaxed);
            break;

        default: // Delay Time 1 and 2 and Width are read at every block start; Mode only links.
            break;
    }
}

void SignalPath::takeUpLowCut() noexcept
{
    float hz = 0.0f;
    if (!lowCutRequest.takeChange (hz))
        return;

    lowCutL.setHighPass (hz);
    lowCutR.setHighPass (hz);
}

void SignalPath::resetForPlayback() noexcept
{
    highCutL.clear();
    highCutR.clear();
    lowCutL.clear();
    lowCutR.clear();
    clearLines();
}

void SignalPath::clearLines() noexcept
{
    delayLine1.clear();
    delayLine2.clear();
}

void SignalPath::applySampleRate (double rate, const vw_paramManager& manager)
{
    lastSampleRate = rate;
    sampleRate.set (rate);
    delayLine1.resizeForSampleRate();
    delayLine2.resizeForSampleRate();

    // The coefficients depend on the rate, so they are recomputed even when
    // the Low Cut frequency itself has not changed.
    const float lowCutHz = manager.getRealValue (ParamIndex::lowCut);
    lowCutRequest.request (lowCutHz);
    lowCutL.setHighPass (lowCutHz);
    lowCutR.setHighPass (lowCutHz);

    // The LFO keeps its rate in hertz.
    lfo.recomputeIncrement();
}

void SignalPath::beginBlock (std::optional<double> bpm, const vw_paramManager& manager) noexcept
{
    takeUpLowCut();

    const bool synced = tempoSync.load (relaxed);

    // Tempo: a missing or unusable tempo keeps the previous block's.
    if (synced && bpm.has_value() && std::isfinite (*bpm) && *bpm > 0.0)
    {
        hostBpm = *bpm;
        beatMs1 = beatMs2 = static_cast<float> (60000.0 / hostBpm);
    }

    // Delay times: the LFO offset is the one left by the previous block's last sample.
    const float m = timeMultiplier.load (relaxed);
    const float l = lfoModulation * kLfoSwingMs;

    if (synced)
    {
        syncBeats1 = manager.getProcessValue (ParamIndex::delayTime1);
        delayTime1 = l + syncBeats1 * beatMs1 * m;
        syncBeats2 = manager.getProcessValue (ParamIndex::delayTime2);
        delayTime2 = syncBeats2 * beatMs2 * m + l;
    }
    else
    {
        freeTime1 = manager.getProcessValue (ParamIndex::delayTime1);
        freeTime2 = manager.getProcessValue (ParamIndex::delayTime2);
        delayTime1 = m * freeTime1 + l;
        delayTime2 = m * freeTime2 + l;
    }

    const auto clampDelay = [] (float ms)
    {
        if (ms < kMinDelayMs)
            return kMinDelayMs;
        return ms > kMaxDelayMs ? kMaxDelayMs : ms;
    };
    delayTime1 = clampDelay (delayTime1);
    delayTime2 = clampDelay (delayTime2);

    if (synced)
    {
        // Choosing another division (or x2 Time) jumps; tempo and LFO glide.
        const float p1 = m * syncBeats1;
        const bool jump1 = p1 != lastSyncProduct1;
        lastSyncProduct1 = p1;
        delayLine1.setTarget (delayTime1, jump1);

        const float p2 = m * syncBeats2;
        const bool jump2 = p2 != lastSyncProduct2;
        lastSyncProduct2 = p2;
        delayLine2.setTarget (delayTime2, jump2);
    }
    else
    {
        delayLine1.setTarget (delayTime1, false);
        delayLine2.setTarget (delayTime2, false);
    }

    // Longer delays give darker repeats.
    const float top = highCutHz.load (relaxed);
    highCutL.setLowPass (top - kHighCutHzPerMs * delayTime1);
    highCutR.setLowPass (top - kHighCutHzPerMs * delayTime2);

    const float w = manager.getProcessValue (ParamIndex::width);
    widthA = w * 0.5f + 0.5f;
    widthB = 0.5f - w * 0.5f;
}

float SignalPath::clip (float value) noexcept
{
    // A NaN from upstream would otherwise sit in the delay buffer for good.
    if (std::isnan (value))
        return 0.0f;

    const float y = 0.5f * value * (3.0f - value * value);
    return std::clamp (y, -1.0f, 1.0f);
}

SignalPath::FeedbackShaper::FeedbackShaper (float s) noexcept
{
    const auto s98 = static_cast<float> (static_cast<double> (s) * 0.98);
    limit = 1.0f - s98;
    gain = 1.0 + static_cast<double> (s98 * s98 * s98 * 10.0f);
    makeDown = 1.0 - 0.75 * static_cast<double> (s);
}

float SignalPath::FeedbackShaper::operator() (float f) const noexcept
{
    if (f > limit)
        f = limit;
    if (f < -limit)
        f = -limit;

    const auto g = static_cast<float> (gain * static_cast<double> (f));
    return static_cast<float> (makeDown * static_cast<double> (g));
}

void SignalPath::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                          int numSamples) noexcept
{
    // One snapshot of the controls for the whole block.
    const float gainIn = inputGain.load (relaxed);
    const float gainFeedback = feedbackGain.load (relaxed);
    const float gainDry = dryGain.load (relaxed);
    const float gainWet = wetGain.load (relaxed);
    const bool routePingPong = pingPong.load (relaxed);
    const float depth = lfoDepth.load (relaxed);
    const FeedbackShaper shaper (saturation.load (relaxed));

    float lfoValue = lastLfoValue.load (relaxed);

    for (int k = 0; k < numSamples; ++k)
    {
        lfoValue = lfo.advance();
        lfoModulation = lfoValue * depth;

        // Both inputs are read before anything is written: in-place safe.
        const float iL = gainIn * inLeft[k];
        const float iR = gainIn * inRight[k];

        float in1;
        if (routePingPong)
            in1 = (iR + iL) * 0.5f + shaper (gainFeedback * feedback2);
        else
            in1 = iL + shaper (gainFeedback * feedback1);

        feedback1 = highCutL.process (lowCutL.process (delayLine1.process (clip (in1))));

        const float in2 =
            routePingPong ? shaper (gainFeedback * feedback1) : iR + shaper (gainFeedback * feedback2);

        feedback2 = highCutR.process (lowCutR.process (delayLine2.process (clip (in2))));

        const float left = gainWet * feedback1 + gainDry * iL;
        const float right = gainWet * feedback2 + gainDry * iR;
        outLeft[k] = left * widthA + right * widthB;
        outRight[k] = left * widthB + right * widthA;
    }

    lastLfoValue.store (lfoValue, relaxed);
}
