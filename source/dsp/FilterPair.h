#pragma once

#include "dsp/BiquadFilter.h"

// The filters of both delay lines over a stretch of samples: on each line a
// first section (the Low Cut) and a second (the High Cut) in series,
//
//   outA[k] = secondA (firstA (inA[k])),  outB[k] = secondB (firstB (inB[k])),
//
// with exactly the float operations of BiquadFilter::process, in the same
// order, so the results are the same bits as four process calls per sample.
//
// The four recurrences are independent of each other, so on SSE2 (the x86-64
// baseline) they run side by side in the four lanes of one vector: lane by
// lane the same multiplies, adds and subtractions, never a sum across lanes.
// The second sections run kSkew samples behind the first, so that a first
// section's output is long computed when its second section takes it and the
// loop is bound only by one section's own feedback. Other targets, and builds
// with CALVENDRIO_SCALAR_ENGINE defined, run the same sections one by one.
struct FilterPair
{
    static void run (BiquadFilter& firstA, BiquadFilter& secondA, BiquadFilter& firstB, BiquadFilter& secondB,
                     const float* inA, const float* inB, float* outA, float* outB, int n) noexcept;

    // Whether this build runs the vector form.
    static bool isVectorised() noexcept;
};
