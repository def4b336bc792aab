// The three mappings between normalised, real and process values, per kind.
// Float arithmetic throughout, except inside the taper tables.

#include "params/ParamMath.h"
#include "params/TempoDivisions.h"
#include "params/vw_paramManager.h"

#include <cmath>

using ParamMath::clampToRange;
using ParamMath::clampUnit;

using TempoDivisions::kDivisionSteps;

namespace
{
float linear (float lo, float hi, float n)
{
    return lo + (hi - lo) * n;
}

float roundedLinear (float lo, float hi, float n)
{
    return std::floor (lo + (hi - lo) * n + 0.5f);
}

float fractionOfRange (float lo, float hi, float v)
{
    return (v - lo) / (hi - lo);
}
} // namespace

float vw_paramManager::taperAt (const Shape& shape, float position) noexcept
{
    return shape.taper != nullptr ? shape.taper->lookup (position) : 0.0f;
}

float vw_paramManager::realFromNormalized (const Shape& shape, float n) noexcept
{
    const float lo = shape.lo;
    const float hi = shape.hi;

    switch (shape.kind)
    {
        case ParamKind::toggle:
            return n > 0.5f ? 1.0f : 0.0f;
        case ParamKind::logarithmic:
            return taperAt (shape, n);
        case ParamKind::integer:
        case ParamKind::noteNumber:
            return roundedLinear (lo, hi, n);
        case ParamKind::tempoDivision:
            // Scaled below 15 so that the top of the travel is 1/1 (14), not 15.
            return std::floor (n * 0.99f * kDivisionSteps);
        case ParamKind::timeOrDivision:
            return shape.synced ? std::floor (n * kDivisionSteps) : linear (lo, hi, n);
        case ParamKind::rateOrDivision:
            // Synced rates run the other way: higher travel, shorter division.
            return shape.synced ? std::floor ((1.0f - n) * kDivisionSteps) : taperAt (shape, n);
        case ParamKind::linearTimeOrDivision:
        case ParamKind::normalisedRateOrDivision:
            return n;
        default: // percent, plain, decibels and unknown kinds
            return linear (lo, hi, n);
    }
}

float vw_paramManager::normalizedFromReal (const Shape& shape, float v) noexcept
{
    const float lo = shape.lo;
    const float hi = shape.hi;
    float n = 0.0f;

    switch (shape.kind)
    {
        case ParamKind::toggle:
        case ParamKind::linearTimeOrDivision:
        case ParamKind::normalisedRateOrDivision:
            n = v;
            break;
        case ParamKind::logarithmic:
            n = std::log (v / lo) / std::log (hi / lo);
            break;
        case ParamKind::tempoDivision:
            n = v / kDivisionSteps;
            break;
        case ParamKind::timeOrDivision:
            n = shape.synced ? v / kDivisionSteps : fractionOfRange (lo, hi, v);
            break;
        case ParamKind::rateOrDivision:
            n = shape.synced ? 1.0f - v / kDivisionSteps : std::log (v / lo) / std::log (hi / lo);
            break;
        default: // percent, plain, decibels, integer, note number, unknown kinds
            n = fractionOfRange (lo, hi, v);
            break;
    }
    // NaN (an empty range, the log of a non-positive value) reads as the bottom.
    return clampUnit (n);
}

float vw_paramManager::processFromReal (const Shape& shape, float v) noexcept
{
    const float lo = shape.lo;
    const float hi = shape.hi;

    switch (shape.kind)
    {
        case ParamKind::percent:
            return clampToRange (v, lo, hi) * 0.01f;
        case ParamKind::decibels:
            return taperAt (shape, fractionOfRange (lo, hi, v));
        case ParamKind::tempoDivision:
            return TempoDivisions::beats (TempoDivisions::clampIndex (v));
        case ParamKind::timeOrDivision:
            // Unsynced milliseconds are not clamped here: the signal path
            // holds the final delay time in its own range.
            return shape.synced ? TempoDivisions::beats (TempoDivisions::clampIndex (v)) : v;
        case ParamKind::rateOrDivision:
            return shape.synced ? 1.0f / TempoDivisions::beats (TempoDivisions::clampIndex (v)) : v;
        case ParamKind::linearTimeOrDivision:
            return shape.synced ? TempoDivisions::beats (TempoDivisions::atPosition (v)) : linear (lo, hi, v);
        case ParamKind::normalisedRateOrDivision:
            return shape.synced ? 1.0f / TempoDivisions::beats (TempoDivisions::atPosition (1.0f - v))
                                : taperAt (shape, v);
        default: // toggle, plain, logarithmic, integer, note number, unknown kinds
            return clampToRange (v, lo, hi);
    }
}
