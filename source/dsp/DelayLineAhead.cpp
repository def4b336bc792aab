#include "dsp/DelayLine.h"

// The stretch-wise form of process: the same float and double operations, in
// the same order, as the inline common case, split into a pass of reads and a
// pass of writes. The split is exact as long as no read of the stretch takes a
// sample that an earlier call of the stretch writes; readAhead stops before
// the first one that would.

int DelayLine::readAhead (int n, float* out, float* recorded) noexcept
{
    const double w0 = writePos;
    const int whole = static_cast<int> (w0);

    if (n <= 0 || jump || reverseRequest.load (std::memory_order_relaxed) != reversed || length < 2 ||
        static_cast<double> (whole) != w0)
        return 0;

    // A reversed write at 0 or 1 wraps around the start of the buffer: the
    // stretch ends before it.
    if (reversed)
        return readAheadIn<true> (std::min (n, whole - 1), out, recorded);

    return readAheadIn<false> (n, out, recorded);
}

template <bool backwards>
int DelayLine::readAheadIn (int n, float* out, float* recorded) noexcept
{
    const int len = static_cast<int> (length);
    const double lenD = static_cast<double> (len);
    const float* const samples = buffer.data();
    const int target = delaySamples;

    double r = readPos;
    double w = writePos;
    int wi = static_cast<int> (w);
    int dist0 = stepDist;
    double s = stepValue;
    if (target != stepTarget)
        dist0 = -1; // the cached step belongs to another target
    float lastOut = output;
    int k = 0;

    for (; k < n; ++k)
    {
        int dist = static_cast<int> (backwards ? r - w + 1.0 : w - r + 1.0);
        if (dist < 0)
            dist += len;

        if (dist != dist0)
        {
            dist0 = dist;
            s = static_cast<double> (dist) / static_cast<double> (target);
        }

        // Forward, both terms are at least 0, so only the upper wrap can apply.
        double next;
        if (backwards)
            next = wrapIntoBuffer (r - s, lenD);
        else
        {
            next = r + s;
            if (next >= lenD)
                next -= lenD;
        }

        const int i = static_cast<int> (next);

        // Calls 0..k-1 of the stretch have written the k samples just behind
        // the write index (just above it, reversed, two places lower). Call k
        // reads before it writes, so its taps (i and the neighbour in the
        // direction of travel) must lie outside them.
        int gap = backwards ? i - (wi - 1) : wi - i;
        if (gap < 0)
            gap += len;
        if (static_cast<unsigned> (backwards ? gap : gap - 1) <= static_cast<unsigned> (k))
            break;

        const float f = static_cast<float> (next - i);
        const int neighbour = backwards ? (i > 0 ? i - 1 : len - 1) : (i + 1 < len ? i + 1 : 0);
        const float tap = samples[i];
        lastOut = (1.0f - f) * tap + f * samples[neighbour];
        out[k] = lastOut;
        recorded[k] = tap;

        r = next;
        if (backwards)
        {
            w -= 1.0;
            --wi;
        }
        else
        {
            w += 1.0;
            ++wi;
            if (w >= lenD)
            {
                w -= lenD;
                wi = 0;
            }
        }
    }

    ahead = { r, dist0, target, s, lastOut };
    return k;
}

void DelayLine::writeAhead (const float* in, const float* recorded, int n) noexcept
{
    if (n <= 0)
        return;

    const int len = static_cast<int> (length);
    const int whole = static_cast<int> (writePos);
    const bool looping = loop.load (std::memory_order_relaxed);
    float e = lastInput;

    // The ramp at t = 0.5 from the previous input, one sample per call:
    // forward at the write position, reversed two below it.
    for (int k = 0; k < n; ++k)
    {
        const float x = in[k];
        float v = (x - e) * 0.5f + e;
        if (looping)
            v = limitToUnit (v + recorded[k]);

        int index = reversed ? whole - 2 - k : whole + k;
        if (index >= len)
            index -= len;
        buffer[(std::size_t) index] = v;
        e = x;
    }

    lastInput = e;
    double w = reversed ? writePos - n : writePos + n;
    if (w >= static_cast<double> (len))
        w -= static_cast<double> (len);
    writePos = w;

    readPos = ahead.readPos;
    stepDist = ahead.stepDist;
    stepTarget = ahead.stepTarget;
    stepValue = ahead.stepValue;
    output = ahead.output;
}
