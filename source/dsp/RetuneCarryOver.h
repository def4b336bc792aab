#pragma once

#include "dsp/BiquadFilter.h"

// What a direct-form-I section keeps across a retune. Its history holds past
// outputs, which only make sense together with the coefficients that produced
// them: kept unchanged under new coefficients they set off a transient, and a
// high-pass jumping between 1500 Hz and 100 Hz under a loud signal rang out at
// seventeen times full scale. A state-variable filter with the same response
// keeps integrator states that stand for the signal's own level and slope
// instead, and those carry over a retune smoothly.
//
// So a retune goes by way of those states: the old history becomes the
// state-variable filter's states (both forms then play on identically, as
// they have the same response), and the new history is the one that plays on
// from those states under the new coefficients. The past inputs stay as they
// are. Settled levels pass unchanged: a DC level through a low-pass is still
// that level after a retune.
namespace RetuneCarryOver
{
struct History
{
    float x1, x2, y1, y2;
};

// The history for `next` that continues what `previous` was playing; both
// designs of the same kind (prewarped gain g = tan (pi * cutoff / rate)).
// Returns the history unchanged if the mapping cannot be formed.
History carryOver (const History& history, bool highPass, const BiquadCoefficients& previous,
                   double previousGain, const BiquadCoefficients& next, double nextGain) noexcept;
} // namespace RetuneCarryOver
