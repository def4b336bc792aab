#pragma once

#include <climits>

// Small numeric helpers shared by the mappings and the texts. Each one is
// defined for every float, NaN and infinities included, because values can come
// from a corrupt preset or a careless host.
namespace ParamMath
{
// Float to int toward zero. A plain cast is undefined outside int's range and
// for NaN; here NaN gives 0 and the ends saturate.
constexpr int truncateToInt (float value) noexcept
{
    if (!(value == value))
        return 0;
    if (value >= 2147483520.0f) // largest float below 2^31
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int> (value);
}

constexpr int clampInt (int value, int lo, int hi) noexcept
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// hi if v > hi, else the larger of lo and v; NaN gives lo.
constexpr float clampToRange (float value, float lo, float hi) noexcept
{
    if (value > hi)
        return hi;
    return value > lo ? value : lo;
}

// [0, 1] with NaN at 0.
constexpr float clampUnit (float value) noexcept
{
    return clampToRange (value, 0.0f, 1.0f);
}

constexpr bool isNaN (float value) noexcept
{
    return !(value == value);
}
} // namespace ParamMath
