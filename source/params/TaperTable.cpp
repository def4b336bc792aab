/*
 * Computes curves once so that later reads need only two array entries and a blend. build picks a
 * formula by shape code, evaluates it over evenly spaced positions and adds a guard entry at the
 * top; lookup relies on that guard when it reads a neighbour. The entries are plain floats without
 * locking, so a build has to finish before another thread reads the table.
 */
#include "params/TaperTable.h"

#include "params/ParamMath.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfSqrt2 = 0.7071067811865476;

// Both comparisons are false for NaN, so NaN comes out as 0.
double clampUnitDouble (double value)
{
    return value > 1.0 ? 1.0 : (value > 0.0 ? value : 0.0);
}
} // namespace

taperTable::taperTable() noexcept = default;

void taperTable::build (int shape, float a, float b) noexcept
{
    const double lo = a;
    double hi = b;

    // Each shape as a function of u; entry 0 gets its own value where the
    // curve starts from silence rather than from its formula.
    double (*curve) (double u, double lo, double hi) = nullptr;
    bool zeroAtBottom = false;

    // The lambdas capture nothing, which lets them convert to the plain function pointer; the
    // range reaches them as arguments in the fill loop.
    switch (shape)
    {
        case exponential:
            // Equal steps in u give equal ratios, so the middle is the geometric mean: 100 to 1500
            // Hz reads about 387 Hz at u = 0.5. The lower end must not be 0, because it is the
            // divisor.
            curve = [] (double u, double l, double h) { return l * std::pow (h / l, u); };
            break;
        case logCurve:
            // The curve is scaled by the upper end, so 0 would flatten it to nothing; 1 takes its
            // place.
            if (hi == 0.0)
                hi = 1.0;
            zeroAtBottom = true;
            curve = [] (double u, double, double h) { return (std::log10 (0.9 * u + 0.1) + 1.0) * h; };
            break;
        case decibels:
            zeroAtBottom = true;
            // Interpolating the logarithm of the gain makes the curve linear in dB: -80 to 3 dB
            // gives -38.5 dB, a gain of about 0.0119, at the middle.
            curve = [] (double u, double l, double h)
            {
                const double g0 = std::pow (10.0, l / 20.0);
                const double g1 = std::pow (10.0, h / 20.0);
                return g0 * std::exp (u * std::log (g1 / g0));
            };
            break;
        case panLeft:
            // The angle runs from -45 to 45 degrees. At the centre both pan curves give 0.7071,
            // and their squares add up to 1 at every position.
            curve = [] (double u, double, double)
            {
                const double theta = (u - 0.5) * kPi / 2.0;
                return (std::cos (theta) - std::sin (theta)) * kHalfSqrt2;
            };
            break;
        case panRight:
            curve = [] (double u, double, double)
            {
                const double theta = (u - 0.5) * kPi / 2.0;
                return (std::cos (theta) + std::sin (theta)) * kHalfSqrt2;
            };
            break;
        case dbFader:
            zeroAtBottom = true;
            // A range product of 0 would divide by zero; the result then
            // falls to 0 through the clamp (NaN counts as the bottom).
            curve = [] (double u, double l, double h)
            {
                const double value = 20.0 * std::log10 (u) / (l * h) + 1.0;
                return std::isnan (value) ? 0.0 : clampUnitDouble (value);
            };
            break;
        case sineBipolar:
            curve = [] (double u, double, double) { return std::sin ((u - 0.5) * kPi); };
            break;
        case sineQuarter:
            curve = [] (double u, double, double) { return std::sin (u * kPi / 2.0); };
            break;
        case cosineQuarter:
            curve = [] (double u, double, double) { return std::cos (u * kPi / 2.0); };
            break;
        case sineSquared:
            curve = [] (double u, double, double)
            {
                const double s = std::sin (u * kPi / 2.0);
                return s * s;
            };
            break;
        // Returning here also keeps the null curve pointer from being called in the loop below.
        default:
            return;
    }

    for (int i = 0; i < kCount; ++i)
    {
        // Dividing by 1023, not 1024, makes the last computed entry land exactly on u = 1.
        const double u = i / 1023.0;
        values[static_cast<size_t> (i)] =
            (i == 0 && zeroAtBottom) ? 0.0f : static_cast<float> (curve (u, lo, hi));
    }
    values[kCount] = values[kCount - 1];
}

// Position 0.5 gives x = 511.5, so entries 511 and 512 are averaged. At 1.0 the index is 1023 with
// f = 0, and the guard entry is read but adds nothing.
float taperTable::lookup (float position) const noexcept
{
    const double p = ParamMath::clampUnit (position);
    const double x = 1023.0 * p;
    const int i = static_cast<int> (x);
    const double f = x - i;
    const auto index = static_cast<size_t> (i);
    return static_cast<float> ((1.0 - f) * values[index] + f * values[index + 1]);
}

float taperTable::entry (int i) const noexcept
{
    // Index 1024 is allowed, since the array holds the guard entry too.
    return values[static_cast<size_t> (ParamMath::clampInt (i, 0, kCount))];
}
