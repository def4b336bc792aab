/*
 * Checks a rate after narrowing it to float, so a tiny double that becomes zero is refused before
 * anything is stored.
 */
#include "dsp/SampleRate.h"

#include <cmath>

bool SampleRate::set (double rateHz) noexcept
{
    const auto rate = static_cast<float> (rateHz);

    // The negated test also refuses NaN, which fails every comparison.
    if (!(rate > 0.0f) || !std::isfinite (rate))
        return false;

    gSampleRate.store (rate, std::memory_order_relaxed);
    gInvSampleRate.store (1.0f / rate, std::memory_order_relaxed);
    gSamplesPerMs.store (rate * 0.001f, std::memory_order_relaxed);
    return true;
}
