#pragma once

#include "dsp/DelayLine.h"

#include <cmath>
#include <vector>

// Reaches into a line to build states that ordinary calls reach only rarely.
struct DelayLineTestAccess
{
    static void place (DelayLine& line, double readPos, double writePos, bool reversed)
    {
        line.readPos = readPos;
        line.writePos = writePos;
        line.reversed = reversed;
        line.setReverseRequest (reversed);
        line.jump = false;
    }

    static const std::vector<float>& buffer (const DelayLine& line) { return line.buffer; }

    // The general path alone, without the inline common case.
    static float processGeneral (DelayLine& line, float x) { return line.processGeneral (x); }
};

// The distance between the heads in the direction of travel; the read speed
// steers it toward the target.
inline double headDistance (const DelayLine& line)
{
    const double d = line.isReversed() ? line.getReadPos() - line.getWritePos() + 1.0
                                       : line.getWritePos() - line.getReadPos() + 1.0;
    return d < 0.0 ? d + line.getLength() : d;
}

// The whole-sample distance exactly as process measures it: truncated toward
// zero before a negative value is wrapped, so across the wrap a fractional
// distance counts one sample more.
inline int wholeDistance (const DelayLine& line)
{
    const double d = line.isReversed() ? line.getReadPos() - line.getWritePos() + 1.0
                                       : line.getWritePos() - line.getReadPos() + 1.0;
    const int whole = static_cast<int> (d);
    return whole < 0 ? whole + static_cast<int> (line.getLength()) : whole;
}

// How far the read head moved in the last call, in the direction of travel.
inline double readStep (const DelayLine& line, double previousReadPos)
{
    double step =
        line.isReversed() ? previousReadPos - line.getReadPos() : line.getReadPos() - previousReadPos;
    return step < 0.0 ? step + line.getLength() : step;
}

// Runs n calls of input and returns the outputs.
inline std::vector<float> run (DelayLine& line, int n, float input = 0.0f)
{
    std::vector<float> out ((size_t) n);

    for (auto& y : out)
        y = line.process (input);

    return out;
}

// Feeds a single 1 followed by silence and returns the outputs from the call
// that took the impulse on.
inline std::vector<float> impulseResponse (DelayLine& line, int n)
{
    std::vector<float> out ((size_t) n);

    for (int k = 0; k < n; ++k)
        out[(size_t) k] = line.process (k == 0 ? 1.0f : 0.0f);

    return out;
}

// The calls at which the output was not zero.
inline std::vector<int> nonZeroCalls (const std::vector<float>& out)
{
    std::vector<int> calls;

    for (size_t k = 0; k < out.size(); ++k)
        if (out[k] != 0.0f)
            calls.push_back ((int) k);

    return calls;
}
