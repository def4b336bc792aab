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
    const bool backwards = reversed;

    if (n <= 0 || jump || reverseRequest.load (std::memory_order_relaxed) != backwards || length < 2 ||
        static_cast<double> (whole) != w0)
        return 0;

    const int len = static_cast<int> (length);
    const double lenD = static_cast<double> (len);

    // A reversed write at 0 or 1 wraps around the start of the buffer: the
    // stretch ends before it.
    if (backwards)
        n = std::min (n, whole - 1);

    // The index the stretch writes first; call k writes k further on.
    const int firstWrite = backwards ? whole - 2 : whole;

    // How many calls of the stretch have already written when a tap at index
    // t is read: none ahead of the first write.
    const auto writtenBefore = [&] (int t) noexcept
    {
        int distance = backwards ? firstWrite - t : t - firstWrite;
        if (distance < 0)
            distance += len;
        return distance;
    };

    double r = readPos;
    double w = w0;
    int dist0 = stepDist;
    int target0 = stepTarget;
    double value0 = stepValue;
    float lastOut = output;
    int k = 0;

    for (; k < n; ++k)
    {
        int dist = static_cast<int> (backwards ? r - w + 1.0 : w - r + 1.0);
        if (dist < 0)
            dist += len;

        if (dist != dist0 || delaySamples != target0)
        {
            dist0 = dist;
            target0 = delaySamples;
            value0 = static_cast<double> (dist) / static_cast<double> (delaySamples);
        }

        const double next = wrapIntoBuffer (backwards ? r - value0 : r + value0, lenD);
        const int i = static_cast<int> (next);
        const int neighbour = backwards ? (i > 0 ? i - 1 : len - 1) : (i + 1 < len ? i + 1 : 0);

        // Call k reads before it writes: only calls 0..k-1 have written.
        if (writtenBefore (i) < k || writtenBefore (neighbour) < k)
            break;

        int tap;
        lastOut = readAt (next, backwards, tap);
        out[k] = lastOut;
        recorded[k] = buffer[(std::size_t) tap];
        r = next;
        w = backwards ? w - 1.0 : wrapIntoBuffer (w + 1.0, lenD);
    }

    ahead = { r, dist0, target0, value0, lastOut };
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
