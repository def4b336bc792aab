#pragma once

#include <algorithm>
#include <cmath>

// The two nonlinearities of the delay loop. They run several times per sample,
// so they live here, inline, rather than behind a call.
namespace saturation
{
// The soft clip at each line input: raises small signals by 1.5, folds inputs
// beyond 1 back and limits the result to plus or minus 1. NaN enters as
// silence: it would otherwise sit in the delay buffer for good.
inline float clip (float value) noexcept
{
    if (std::isnan (value))
        return 0.0f;

    const float y = 0.5f * value * (3.0f - value * value);
    return std::clamp (y, -1.0f, 1.0f);
}

// The saturation of the feedback term at Saturation s (0 to 1): a hard limit
// at plus or minus (1 - 0.98 s), a gain that squares the repeats off as s
// rises, and a make-down of 1 - 0.75 s. The constants are applied in double
// and each stage is rounded back to float, so the shaper is built once per
// block and applied per sample.
struct FeedbackShaper
{
    explicit FeedbackShaper (float s) noexcept
    {
        const auto s98 = static_cast<float> (static_cast<double> (s) * 0.98);
        limit = 1.0f - s98;
        gain = 1.0 + static_cast<double> (s98 * s98 * s98 * 10.0f);
        makeDown = 1.0 - 0.75 * static_cast<double> (s);
    }

    float operator() (float f) const noexcept
    {
        if (f > limit)
            f = limit;
        if (f < -limit)
            f = -limit;

        const auto g = static_cast<float> (gain * static_cast<double> (f));
        return static_cast<float> (makeDown * static_cast<double> (g));
    }

    float limit;
    double gain;
    double makeDown;
};
} // namespace saturation
