#include "dsp/SampleRate.h"

void SampleRate::set (double rateHz) noexcept
{
    const auto rate = static_cast<float> (rateHz);
    gSampleRate.store (rate, std::memory_order_relaxed);
    gInvSampleRate.store (1.0f / rate, std::memory_order_relaxed);
    gSamplesPerMs.store (rate * 0.001f, std::memory_order_relaxed);
}
