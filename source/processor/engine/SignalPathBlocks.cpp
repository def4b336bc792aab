// The block engine: the same sound as processReference, bit for bit, computed
// stretch by stretch instead of sample by sample.
//
// What depends on what, per sample k (line 1 shown; line 2 alike):
//
//   read1[k]  = the delay line's output: the buffer at the read position,
//               which depends on the positions alone (the glide steps), and
//               on samples written at least one read distance earlier
//   fb1[k]    = HighCut1 (LowCut1 (read1[k]))      one recurrence per section
//   in1[k]    = input[k] + shape (fb * fb1[k - 1])  (Ping-Pong: fb2[k - 1])
//   write1[k] = clip (in1[k]), recorded into the buffer after read1[k]
//   in2[k]    = input[k] + shape (fb * fb2[k - 1])  (Ping-Pong: fb1[k], no input)
//   out[k]    = Mix and Width of fb1[k], fb2[k] and the input
//
// The only way back from a sample's output to a later read is through the
// buffer, one read distance later. So for a stretch shorter than that
// distance (on both lines) the reads of the whole stretch come first, then
// the four filter recurrences (independent of one another, side by side in
// vector lanes), then the line inputs, clip and shaper (elementwise, since
// they need only the filtered outputs), then the writes, then Mix and Width.
// Each value is the same float operation on the same operands as in the
// sample-by-sample chain, so the bits agree. Where a read would take a sample
// the stretch itself writes (a short distance: Reverse near its turn, a fast
// glide, the 4 ms minimum at low rates), the stretch ends before it; where a
// line needs its general path (a jump, a turn, a fractional write position),
// that sample runs through the sample-by-sample chain.

#include "processor/engine/SignalPath.h"

#include "dsp/FilterPair.h"
#include "processor/engine/LineInputs.h"

#include <algorithm>

void SignalPath::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                          int numSamples) noexcept
{
    float lfoValue = lastLfoValue.load (std::memory_order_relaxed);
    bool lastFailed = false;

    alignas (16) float read1[kStretch], recorded1[kStretch], read2[kStretch], recorded2[kStretch];

    for (int done = 0; done < numSamples;)
    {
        const int left = numSamples - done;
        const int n = DelayLine::readAheadBoth (delayLine1, delayLine2, std::min (left, kStretch), read1,
                                                recorded1, read2, recorded2);

        if (n == 0)
        {
            // A jump or a turn takes one sample of the general path; a line
            // that keeps needing it (a fractional write position) a stretch.
            const int m = lastFailed ? std::min (left, kStretch) : 1;
            lfoValue =
                runSamples (inLeft + done, inRight + done, outLeft + done, outRight + done, m, lfoValue);
            lastFailed = true;
            done += m;
            continue;
        }

        lastFailed = false;
        lfoValue = runStretch (inLeft + done, inRight + done, outLeft + done, outRight + done, n, read1,
                               recorded1, read2, recorded2);
        done += n;
    }

    finishBlock (numSamples, lfoValue);
}

float SignalPath::runStretch (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                              int n, const float* read1, const float* recorded1, const float* read2,
                              const float* recorded2) noexcept
{
    const BlockGains c = block;

    // Both inputs first: the outputs may be the same channels.
    alignas (16) float inL[kStretch], inR[kStretch];
    for (int k = 0; k < n; ++k)
    {
        inL[k] = c.inputGain * inLeft[k];
        inR[k] = c.inputGain * inRight[k];
    }

    // The filtered repeats, one place behind the previous one: fbN[k] is
    // what sample k feeds back, fbN[k + 1] what it puts out.
    alignas (16) float fb1[kStretch + 1], fb2[kStretch + 1];
    fb1[0] = feedback1;
    fb2[0] = feedback2;
    // The LFO's phase, a serial chain of its own, runs along in the filters' loop.
    float phase = lfo.getPhase();
    const float increment = lfo.getIncrement();
    FilterPair::run (lowCutL, highCutL, lowCutR, highCutR, read1, read2, fb1 + 1, fb2 + 1, n,
                     [&phase, increment] { phase = Lfo::advancePhase (phase, increment); });
    const float lfoValue = lfo.takePhase (phase);

    alignas (16) float write1[kStretch], write2[kStretch];
    const auto& shape = c.shaper;
    const float g = c.feedbackGain;

    if (c.pingPong)
    {
        // Line 1 hears the mono sum and line 2's repeat, line 2 only line 1's
        // repeat of the same sample.
        alignas (16) float sum[kStretch];
        for (int k = 0; k < n; ++k)
            sum[k] = (inR[k] + inL[k]) * 0.5f;
        lineInputs::withDry (shape, g, fb2, sum, write1, n);
        lineInputs::withoutDry (shape, g, fb1 + 1, write2, n);
    }
    else
    {
        lineInputs::withDry (shape, g, fb1, inL, write1, n);
        lineInputs::withDry (shape, g, fb2, inR, write2, n);
    }

    delayLine1.writeAhead (write1, recorded1, n);
    delayLine2.writeAhead (write2, recorded2, n);
    feedback1 = fb1[n];
    feedback2 = fb2[n];

    // With one output channel the right-hand value is the one that stays.
    const float wA = widthA;
    const float wB = widthB;
    const auto mixed = [&] (int k, float& l, float& r) noexcept
    {
        const float left = c.wetGain * fb1[k + 1] + c.dryGain * inL[k];
        const float right = c.wetGain * fb2[k + 1] + c.dryGain * inR[k];
        l = left * wA + right * wB;
        r = left * wB + right * wA;
    };

    if (outLeft == outRight)
    {
        for (int k = 0; k < n; ++k)
        {
            float l, r;
            mixed (k, l, r);
            outRight[k] = r;
        }
    }
    else
    {
        for (int k = 0; k < n; ++k)
            mixed (k, outLeft[k], outRight[k]);
    }

    return lfoValue;
}
