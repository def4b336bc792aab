#include "dsp/RetuneCarryOver.h"

#include <cmath>

namespace RetuneCarryOver
{
namespace
{
// Damping of a Butterworth response: 1 / Q = sqrt (2).
const double kDamping = std::sqrt (2.0);

// The first two outputs, with no further input, of a (topology-preserving)
// state-variable filter with gain g whose integrators hold s1 (band) and s2
// (low). Two outputs fix the whole free response of a second-order filter.
struct Response
{
    double y0, y1;
};

Response stateVariableResponse (bool highPass, double g, double s1, double s2) noexcept
{
    const double d = 1.0 + kDamping * g + g * g;
    double y[2];

    for (double& out : y)
    {
        const double hp = (-(kDamping + g) * s1 - s2) / d;
        const double bp = g * hp + s1;
        const double lp = g * bp + s2;
        out = highPass ? hp : lp;
        s1 = bp + g * hp;
        s2 = lp + g * bp;
    }

    return { y[0], y[1] };
}

// The free response of a direct-form-I section from its history.
Response directFormResponse (const BiquadCoefficients& c, const History& h) noexcept
{
    const double s1 = static_cast<double> (c.a1) * h.x1 + static_cast<double> (c.a2) * h.x2 -
                      static_cast<double> (c.b1) * h.y1 - static_cast<double> (c.b2) * h.y2;
    const double s2 = static_cast<double> (c.a2) * h.x1 - static_cast<double> (c.b2) * h.y1;
    return { s1, s2 - static_cast<double> (c.b1) * s1 };
}
} // namespace

History carryOver (const History& history, bool highPass, const BiquadCoefficients& previous,
                   double previousGain, const BiquadCoefficients& next, double nextGain) noexcept
{
    // The state-variable states that give the same free response as the old
    // history: solve the 2 x 2 system of the two basis responses.
    const auto free = directFormResponse (previous, history);
    const auto band = stateVariableResponse (highPass, previousGain, 1.0, 0.0);
    const auto low = stateVariableResponse (highPass, previousGain, 0.0, 1.0);
    const double det = band.y0 * low.y1 - low.y0 * band.y1;

    if (!(std::abs (det) > 1e-12) || next.b2 == 0.0f)
        return history;

    const double s1 = (free.y0 * low.y1 - low.y0 * free.y1) / det;
    const double s2 = (band.y0 * free.y1 - free.y0 * band.y1) / det;

    // The new history that plays on from those states: the free response
    // fixes the two sums a direct-form-I section carries, and with the past
    // inputs kept, they fix its two past outputs.
    const auto wanted = stateVariableResponse (highPass, nextGain, s1, s2);
    const double sum1 = wanted.y0;
    const double sum2 = wanted.y1 + static_cast<double> (next.b1) * wanted.y0;
    const double y1 = (static_cast<double> (next.a2) * history.x1 - sum2) / next.b2;
    const double y2 =
        (static_cast<double> (next.a1) * history.x1 + static_cast<double> (next.a2) * history.x2 -
         static_cast<double> (next.b1) * y1 - sum1) /
        next.b2;

    if (!std::isfinite (y1) || !std::isfinite (y2))
        return history;

    return { history.x1, history.x2, static_cast<float> (y1), static_cast<float> (y2) };
}
} // namespace RetuneCarryOver
