#pragma once

#include <atomic>

// The sample-rate values every building block of one plug-in instance sizes and
// tunes itself from. They belong to the instance, not to the process, so two
// instances running at different rates in one host never disturb each other.
// Each value is written whole on the audio thread and may be read from any
// thread, hence relaxed atomics.
class SampleRate
{
public:
    static constexpr float kDefaultRate = 44100.0f;

    SampleRate() noexcept { set (kDefaultRate); }

    // Starts at the given rate, or at the default if it cannot be taken up.
    explicit SampleRate (double rateHz) noexcept
    {
        if (!set (rateHz))
            set (kDefaultRate);
    }

    // gSampleRate = rate as float; gInvSampleRate = 1 / gSampleRate;
    // gSamplesPerMs = gSampleRate * 0.001f (a float product).
    // A rate that is not a positive finite number is ignored: taking it up would
    // give infinite phase increments and empty delay buffers.
    // Returns whether the rate was taken up.
    bool set (double rateHz) noexcept;

    float sampleRate() const noexcept { return gSampleRate.load (std::memory_order_relaxed); }
    float invSampleRate() const noexcept { return gInvSampleRate.load (std::memory_order_relaxed); }
    float samplesPerMs() const noexcept { return gSamplesPerMs.load (std::memory_order_relaxed); }

private:
    std::atomic<float> gSampleRate{ kDefaultRate };
    std::atomic<float> gInvSampleRate{ 1.0f / kDefaultRate };
    std::atomic<float> gSamplesPerMs{ kDefaultRate * 0.001f };
};
