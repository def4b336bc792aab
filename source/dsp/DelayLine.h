#pragma once

#include "dsp/SampleRate.h"

#include <atomic>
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

    float process (float input) noexcept;

    // n = trunc (ms * gSamplesPerMs), held to 1..length - 1. A changed n becomes
    // the target; with jump set, the next call lands on it instead of gliding.
    void setTarget (float milliseconds, bool jump) noexcept;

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
};
