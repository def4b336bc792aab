#pragma once

#include "dsp/SampleRate.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// One channel of tape-style delay: a circular buffer with a fractional read
// position and a write position that each move one step per call. A change of
// target does not move the read head at once; its speed is scaled by
// distance / target so the distance glides toward the target, bending the pitch
// the way a tape machine changing speed would. On request the line jumps to the
// target instead. Reverse swaps the roles of the two heads and runs both
// backwards; Loop re-records what the read head delivers.
//
// Positions are doubles: the speed corrections of a glide are a few parts in a
// hundred thousand, which a float position would round away far into the
// buffer. Sample values stay float.
//
// Threads: setReverseRequest and setLoop may be called from any thread (relaxed
// atomics, read once per call). Everything else belongs to the audio thread.
// resizeForSampleRate may allocate; it is meant for a sample-rate change only.
// If the buffer cannot be allocated the line is left empty (length 0) and
// silent: process returns 0 until a later resize succeeds.
class DelayLine
{
public:
    static constexpr std::uint32_t kMaxDelayMs = 2000;

    explicit DelayLine (const SampleRate& rate);

    // One call per sample. The common case (no jump pending, no change of
    // direction, an integral write position) runs inline; the rest, rare by
    // comparison, in processGeneral. Both give the same result bit for bit.
    float process (float input) noexcept;

    // A stretch of calls in two passes, for a caller that needs all the reads
    // of the stretch before it has any of its inputs (a feedback loop whose
    // outputs it filters first). readAhead computes the outputs of up to n
    // calls and returns how many leading calls it could read: those whose
    // reads come from samples written before the stretch, with no jump, no
    // turn and no fractional write position under way (0 when the next call
    // needs the ordinary path). It changes nothing; writeAhead then records
    // exactly those calls' inputs and moves the line on, so that the pair
    // leaves everything as that many process calls would, bit for bit.
    // recorded receives, per call, the sample Loop re-records; writeAhead
    // takes it back.
    int readAhead (int n, float* out, float* recorded) noexcept;
    // readAhead on two lines at once, for the stretch both can read: the
    // count of calls, the same for both.
    static int readAheadBoth (DelayLine& a, DelayLine& b, int n, float* outA, float* recordedA, float* outB,
                              float* recordedB) noexcept;
    void writeAhead (const float* in, const float* recorded, int n) noexcept;

    // n = trunc (ms * gSamplesPerMs), held to 1..length - 1. A changed n becomes
    // the target; with jump set, the next call lands on it instead of gliding.
    void setTarget (float milliseconds, bool jump) noexcept;
    // The next call lands on the target whether it changed or not.
    void requestJump() noexcept { jump = true; }

    // Zero the buffer, forget the last input and restart at exactly the target
    // distance in the current direction; the flags and the target stay.
    void clear() noexcept;

    // Take up a changed sample rate: a new length keeps the existing samples,
    // zero-fills the rest and restarts at exactly the target distance. The same
    // length changes nothing.
    void resizeForSampleRate() noexcept;

    void setReverseRequest (bool shouldReverse) noexcept
    {
        reverseRequest.store (shouldReverse, std::memory_order_relaxed);
    }
    void setLoop (bool shouldLoop) noexcept { loop.store (shouldLoop, std::memory_order_relaxed); }

    double getReadPos() const noexcept { return readPos; }
    double getWritePos() const noexcept { return writePos; }
    int getDelaySamples() const noexcept { return delaySamples; }
    float getDelayMs() const noexcept { return delayMs; }
    std::uint32_t getMaxDelayMs() const noexcept { return maxDelayMs; }
    std::uint32_t getLength() const noexcept { return length; }
    bool isReversed() const noexcept { return reversed; }
    bool isJumpPending() const noexcept { return jump; }
    float getOutput() const noexcept { return output; }

private:
    friend struct DelayLineTestAccess;

    float processGeneral (float input) noexcept;
    template <bool backwards>
    int readAheadIn (int n, float* out, float* recorded) noexcept;

    // The longest stretch readAhead reads at once.
    static constexpr int kMaxAhead = 256;
    void allocate (std::uint32_t newLength) noexcept;
    int limitDelaySamples (float samples) const noexcept;
    void restartAtTarget() noexcept;

    const SampleRate& sampleRate;

    float delayMs = 0.0f;
    std::uint32_t maxDelayMs = kMaxDelayMs;
    int delaySamples = 1;
    std::uint32_t length = 0;
    std::vector<float> buffer;
    double readPos = 0.0;
    double writePos = 0.0;
    float lastInput = 0.0f;
    bool jump = true;
    bool reversed = false;
    std::atomic<bool> reverseRequest{ false };
    std::atomic<bool> loop{ false };
    float output = 0.0f;

    // dist / D for the last distance and target: both change seldom, and a
    // division on every call would be the dearest step of the line.
    int stepDist = -1;
    int stepTarget = -1;
    double stepValue = 1.0;

    // What readAhead found, for writeAhead to commit.
    struct Ahead
    {
        double readPos;
        int stepDist, stepTarget;
        double stepValue;
        float output;
    };
    Ahead ahead{};

    template <bool backwards>
    struct PositionWalk;
    int aheadLimit (int n) const noexcept;
    template <bool backwards>
    static int readBothIn (DelayLine& a, DelayLine& b, int n, float* outA, float* recordedA, float* outB,
                           float* recordedB) noexcept;
    template <bool backwards>
    Ahead positionsAhead (int n, double* positions) const noexcept;
    template <bool backwards>
    int tapsAhead (const double* positions, int n, float* out, float* recorded) const noexcept;

    double stepFor (int dist) noexcept
    {
        if (dist != stepDist || delaySamples != stepTarget)
        {
            stepDist = dist;
            stepTarget = delaySamples;
            stepValue = static_cast<double> (dist) / static_cast<double> (delaySamples);
        }
        return stepValue;
    }

    // Brings a position that has just stepped by at most one buffer length back
    // into 0..L. A tiny negative position plus L can round to exactly L, which
    // would read one past the end; that case lands on 0, the same place modulo L.
    static double wrapIntoBuffer (double position, double len) noexcept
    {
        if (position >= len)
            position -= len;
        else if (position < 0.0)
        {
            position += len;

            if (position >= len)
                position -= len;
        }

        return position;
    }

    static float limitToUnit (float v) noexcept { return std::min (1.0f, std::max (-1.0f, v)); }

    // The sample at a position in 0..L, interpolated toward the next one in
    // the direction of travel: the neighbour above going forward, the one
    // below in reverse. index is the lower tap, the one Loop re-records.
    float readAt (double position, bool backwards, int& index) const noexcept;
};

inline float DelayLine::readAt (double position, bool backwards, int& index) const noexcept
{
    const int len = static_cast<int> (length);
    const int i = static_cast<int> (position);
    const float f = static_cast<float> (position - i);
    const int neighbour = backwards ? (i > 0 ? i - 1 : len - 1) : (i + 1 < len ? i + 1 : 0);
    index = i;
    return (1.0f - f) * buffer[(std::size_t) i] + f * buffer[(std::size_t) neighbour];
}

inline float DelayLine::process (float x) noexcept
{
    const double w0 = writePos;
    const int whole = static_cast<int> (w0);
    const bool wantReversed = reverseRequest.load (std::memory_order_relaxed);

    // A reversed write at 0 or 1 wraps around the start of the buffer.
    if (jump || wantReversed != reversed || length < 2 || static_cast<double> (whole) != w0 ||
        (reversed && whole < 2))
        return processGeneral (x);

    const int len = static_cast<int> (length);
    const double lenD = static_cast<double> (len);

    int dist = static_cast<int> (reversed ? readPos - w0 + 1.0 : w0 - readPos + 1.0);
    if (dist < 0)
        dist += len;
    const double s = stepFor (dist);

    readPos = wrapIntoBuffer (reversed ? readPos - s : readPos + s, lenD);
    int i;
    const float out = readAt (readPos, reversed, i);
    output = out;

    // An integral write position writes one sample, the ramp at t = 0.5:
    // forward at the write position, reversed two below it.
    float v = (x - lastInput) * 0.5f + lastInput;
    if (loop.load (std::memory_order_relaxed))
        v = limitToUnit (v + buffer[(std::size_t) i]);
    buffer[(std::size_t) (reversed ? whole - 2 : whole)] = v;

    lastInput = x;
    writePos = reversed ? w0 - 1.0 : wrapIntoBuffer (w0 + 1.0, lenD);
    return out;
}
