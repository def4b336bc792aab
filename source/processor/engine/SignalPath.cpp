#include "processor/engine/SignalPath.h"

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

float SignalPath::DecibelGain::operator() (float decibels) noexcept
{
    if (decibels != lastDecibels)
    {
        lastDecibels = decibels;
        gain = static_cast<float> (std::pow (10.0, static_cast<double> (decibels) * 0.05));
    }
    return gain;
}

SignalPath::MixGains SignalPath::mixGains (float m, float out) noexcept
{
    // Equal gains of 0.75 at the middle, so the middle of the knob is louder
    // than either end: dry and wet overlap rather than cross-fade.
    return { (1.0f - m * m) * out, (1.0f - (m - 1.0f) * (m - 1.0f)) * out };
}

void SignalPath::takeUpLowCut (float hz) noexcept
{
    // The same cutoff again would change nothing; the first one always counts.
    if (lowCutDesigned && hz == lowCutHz)
        return;

    lowCutDesigned = true;
    lowCutHz = hz;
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

    // The last repeat would otherwise be fed back into the cleared lines.
    feedback1 = 0.0f;
    feedback2 = 0.0f;
}

void SignalPath::applySampleRate (double rate, float lowCut)
{
    lastSampleRate = rate;
    sampleRate.set (rate);
    delayLine1.resizeForSampleRate();
    delayLine2.resizeForSampleRate();

    // The coefficients depend on the rate, so they are recomputed even when
    // the Low Cut frequency itself has not changed.
    lowCutDesigned = true;
    lowCutHz = lowCut;
    lowCutL.setHighPass (lowCut);
    lowCutR.setHighPass (lowCut);

    // The LFO keeps its rate in hertz.
    lfo.recomputeIncrement();
}

void SignalPath::takeUpControls (const SignalControls& c) noexcept
{
    // While looping, the lines recirculate by themselves; the feedback path is
    // silenced and comes back at the current Feedback value. The loop flags
    // and the silenced feedback change at the same block start.
    delayLine1.setLoop (c.loop);
    delayLine2.setLoop (c.loop);
    delayLine1.setReverseRequest (c.reverse);
    delayLine2.setReverseRequest (c.reverse);
    lfo.setRate (c.lfoRateHz);

    outputGain = outputLevel (c.outputLevelDb);
    const auto mix = mixGains (c.mixPercent * 0.01f, outputGain);

    block.inputGain = inputDrive (c.inputDriveDb);
    const float feedbackGain = feedbackLevel (c.feedbackDb);
    block.feedbackGain = c.loop ? 0.0f : feedbackGain;
    block.dryGain = mix.dry;
    block.wetGain = mix.wet;
    block.pingPong = c.pingPong;
    block.lfoDepth = c.lfoDepth;
    block.shaper = FeedbackShaper (c.saturation);

    takeUpLowCut (c.lowCutHz);
}

void SignalPath::handOverTime (DelayLine& line, float milliseconds, bool synced, float syncProduct,
                               float& lastSyncProduct) noexcept
{
    // Choosing another division (or x2 Time) while synced jumps; tempo
    // changes, LFO movement and free times glide.
    bool jump = false;
    if (synced && syncProduct != lastSyncProduct)
    {
        lastSyncProduct = syncProduct;
        jump = true;
    }
    line.setTarget (milliseconds, jump);
}

void SignalPath::beginBlock (const SignalControls& controls) noexcept
{
    takeUpControls (controls);

    // Each delay time comes with the sync state it was derived under, so a
    // block never reads a length in beats as milliseconds (or the reverse).
    const bool synced1 = controls.delayTime1.synced;
    const bool synced2 = controls.delayTime2.synced;
    const float time1 = controls.delayTime1.value;
    const float time2 = controls.delayTime2.value;
    const auto& bpm = controls.hostBpm;

    // Tempo: a missing or unusable tempo keeps the previous block's.
    if ((synced1 || synced2) && bpm.has_value() && std::isfinite (*bpm) && *bpm > 0.0)
    {
        hostBpm = *bpm;
        beatMs1 = beatMs2 = static_cast<float> (60000.0 / hostBpm);
    }

    // Delay times: the LFO offset is the one left by the previous block's last sample.
    const float m = controls.x2Time ? 2.0f : 1.0f;
    const float l = lfoModulation * kLfoSwingMs;

    if (synced1)
    {
        syncBeats1 = time1;
        delayTime1 = l + syncBeats1 * beatMs1 * m;
    }
    else
    {
        freeTime1 = time1;
        delayTime1 = m * freeTime1 + l;
    }

    if (synced2)
    {
        syncBeats2 = time2;
        delayTime2 = syncBeats2 * beatMs2 * m + l;
    }
    else
    {
        freeTime2 = time2;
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

    handOverTime (delayLine1, delayTime1, synced1, m * syncBeats1, lastSyncProduct1);
    handOverTime (delayLine2, delayTime2, synced2, m * syncBeats2, lastSyncProduct2);
    if (jumpAtNextBlock.exchange (false, relaxed))
    {
        delayLine1.requestJump();
        delayLine2.requestJump();
    }

    // Longer delays give darker repeats.
    const float top = controls.highCutHz;
    highCutL.setLowPass (top - kHighCutHzPerMs * delayTime1);
    highCutR.setLowPass (top - kHighCutHzPerMs * delayTime2);

    const float w = controls.width;
    widthA = w * 0.5f + 0.5f;
    widthB = 0.5f - w * 0.5f;
}

void SignalPath::processReference (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                   int numSamples) noexcept
{
    const float lfoValue =
        runSamples (inLeft, inRight, outLeft, outRight, numSamples, lastLfoValue.load (relaxed));
    finishBlock (numSamples, lfoValue);
}

void SignalPath::finishBlock (int numSamples, float lfoValue) noexcept
{
    // Only the last sample's LFO offset is read, at the next block start.
    if (numSamples > 0)
        lfoModulation = lfoValue * block.lfoDepth;

    lastLfoValue.store (lfoValue, relaxed);
}

float SignalPath::runSamples (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                              int n, float lfoValue) noexcept
{
    // Locals, so that the output stores (which may alias anything of type
    // float) do not force the loop state back into memory on every sample.
    const BlockGains c = block;
    const float wA = widthA;
    const float wB = widthB;
    float fb1 = feedback1;
    float fb2 = feedback2;

    for (int k = 0; k < n; ++k)
    {
        lfoValue = lfo.advance();

        // Both inputs are read before anything is written: in-place safe.
        const float iL = c.inputGain * inLeft[k];
        const float iR = c.inputGain * inRight[k];

        float in1;
        if (c.pingPong)
            in1 = (iR + iL) * 0.5f + c.shaper (c.feedbackGain * fb2);
        else
            in1 = iL + c.shaper (c.feedbackGain * fb1);

        fb1 = highCutL.process (lowCutL.process (delayLine1.process (clip (in1))));

        // With Ping-Pong, line 2 hears only line 1's repeat, the one just computed.
        const float in2 = c.pingPong ? c.shaper (c.feedbackGain * fb1) : iR + c.shaper (c.feedbackGain * fb2);

        fb2 = highCutR.process (lowCutR.process (delayLine2.process (clip (in2))));

        const float left = c.wetGain * fb1 + c.dryGain * iL;
        const float right = c.wetGain * fb2 + c.dryGain * iR;
        outLeft[k] = left * wA + right * wB;
        outRight[k] = left * wB + right * wA;
    }

    feedback1 = fb1;
    feedback2 = fb2;
    return lfoValue;
}
