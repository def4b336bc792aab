#pragma once

#include "dsp/BiquadFilter.h"

#if defined(__SSE2__) && !defined(CALVENDRIO_SCALAR_ENGINE)
#define CALVENDRIO_FILTERS_SSE2 1
#include <emmintrin.h>
#else
#define CALVENDRIO_FILTERS_SSE2 0
#endif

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
//
// alongside () is called once per sample, in the loop itself: independent
// serial work of the caller's (the LFO's phase) fills the time the filters
// wait for their own feedback.
struct FilterPair
{
    template <typename Alongside>
    static void run (BiquadFilter& firstA, BiquadFilter& secondA, BiquadFilter& firstB, BiquadFilter& secondB,
                     const float* inA, const float* inB, float* outA, float* outB, int n,
                     Alongside&& alongside) noexcept;

    static void run (BiquadFilter& firstA, BiquadFilter& secondA, BiquadFilter& firstB, BiquadFilter& secondB,
                     const float* inA, const float* inB, float* outA, float* outB, int n) noexcept
    {
        run (firstA, secondA, firstB, secondB, inA, inB, outA, outB, n, [] {});
    }

    // Whether this build runs the vector form.
    static constexpr bool isVectorised() noexcept { return CALVENDRIO_FILTERS_SSE2 != 0; }
};

namespace filterPairDetail
{
// One section with its state in locals: BiquadFilter::process, written again
// where the compiler can keep everything in registers across a stretch.
struct Section
{
    BiquadCoefficients c;
    float x1, x2, y1, y2;

    float process (float x) noexcept { return biquadStep (c, x1, x2, y1, y2, x); }
};
} // namespace filterPairDetail

#if CALVENDRIO_FILTERS_SSE2
namespace filterPairDetail
{
constexpr int kSkew = 2;

// Lanes: 0 first A, 1 first B, 2 second A, 3 second B.
struct Lanes
{
    __m128 a0, a1, a2, b1, b2, x1, x2, y1, y2;

    // One step of all four sections; x holds each lane's input.
    __m128 step (__m128 x) noexcept
    {
        __m128 t = _mm_add_ps (_mm_mul_ps (a1, x1), _mm_mul_ps (a2, x2));
        t = _mm_add_ps (t, _mm_mul_ps (a0, x));
        t = _mm_sub_ps (t, _mm_mul_ps (b2, y2));
        __m128 y = _mm_sub_ps (t, _mm_mul_ps (b1, y1));

        // Zero or subnormal (all exponent bits clear) becomes 0.
        const __m128i exponent = _mm_and_si128 (_mm_castps_si128 (y), _mm_set1_epi32 (0x7f800000));
        const __m128 flush = _mm_castsi128_ps (_mm_cmpeq_epi32 (exponent, _mm_setzero_si128()));
        y = _mm_andnot_ps (flush, y);

        y2 = y1;
        x2 = x1;
        x1 = x;
        y1 = y;
        return y;
    }

    // A step in the lanes of keep only; the others stay as they were.
    __m128 stepMasked (__m128 x, __m128 keep) noexcept
    {
        const Lanes before = *this;
        const __m128 y = step (x);
        const auto pick = [keep] (__m128 now, __m128 was)
        { return _mm_or_ps (_mm_and_ps (keep, now), _mm_andnot_ps (keep, was)); };
        x1 = pick (x1, before.x1);
        x2 = pick (x2, before.x2);
        y1 = pick (y1, before.y1);
        y2 = pick (y2, before.y2);
        return y;
    }
};

inline __m128 lanesOf (float first, float second, float third, float fourth) noexcept
{
    return _mm_setr_ps (first, second, third, fourth);
}
} // namespace filterPairDetail

template <typename Alongside>
inline void FilterPair::run (BiquadFilter& firstA, BiquadFilter& secondA, BiquadFilter& firstB,
                             BiquadFilter& secondB, const float* inA, const float* inB, float* outA,
                             float* outB, int n, Alongside&& alongside) noexcept
{
    using namespace filterPairDetail;
    if (n <= 0)
        return;

    BiquadFilter* const sections[4] = { &firstA, &firstB, &secondA, &secondB };
    const auto gather = [&] (auto member)
    {
        return lanesOf (member (*sections[0]), member (*sections[1]), member (*sections[2]),
                        member (*sections[3]));
    };

    Lanes l;
    l.a0 = gather ([] (const BiquadFilter& f) { return f.coefficients.a0; });
    l.a1 = gather ([] (const BiquadFilter& f) { return f.coefficients.a1; });
    l.a2 = gather ([] (const BiquadFilter& f) { return f.coefficients.a2; });
    l.b1 = gather ([] (const BiquadFilter& f) { return f.coefficients.b1; });
    l.b2 = gather ([] (const BiquadFilter& f) { return f.coefficients.b2; });
    l.x1 = gather ([] (const BiquadFilter& f) { return f.x1; });
    l.x2 = gather ([] (const BiquadFilter& f) { return f.x2; });
    l.y1 = gather ([] (const BiquadFilter& f) { return f.y1; });
    l.y2 = gather ([] (const BiquadFilter& f) { return f.y2; });

    const __m128 firstLanes = _mm_castsi128_ps (_mm_setr_epi32 (-1, -1, 0, 0));
    const __m128 secondLanes = _mm_castsi128_ps (_mm_setr_epi32 (0, 0, -1, -1));

    // Step k feeds sample k to the first sections and sample k - kSkew to the
    // second ones, which step k - kSkew left in its lanes 0 and 1. The first
    // kSkew steps have nothing for the second lanes yet, the last kSkew
    // nothing for the first lanes: those steps keep the idle lanes as they are.
    static_assert (kSkew == 2, "older and newer hold the two steps before");
    const __m128 zero = _mm_setzero_ps();
    __m128 older = zero; // the step two before
    __m128 newer = zero; // the step before

    const auto fresh = [&] (int k) noexcept
    { return _mm_unpacklo_ps (_mm_load_ss (inA + k), _mm_load_ss (inB + k)); };
    const auto deliver = [&] (int k, __m128 y) noexcept
    {
        const __m128 seconds = _mm_movehl_ps (y, y);
        _mm_store_ss (outA + k - kSkew, seconds);
        _mm_store_ss (outB + k - kSkew, _mm_shuffle_ps (seconds, seconds, 1));
    };

    int k = 0;
    for (; k < kSkew && k < n; ++k)
    {
        alongside();
        const __m128 y = l.stepMasked (_mm_movelh_ps (fresh (k), zero), firstLanes);
        older = newer;
        newer = y;
    }

    for (; k < n; ++k)
    {
        alongside();
        const __m128 y = l.step (_mm_movelh_ps (fresh (k), older));
        deliver (k, y);
        older = newer;
        newer = y;
    }

    for (; k < n + kSkew; ++k)
    {
        __m128 y = zero;
        if (k >= kSkew)
        {
            y = l.stepMasked (_mm_movelh_ps (zero, older), secondLanes);
            deliver (k, y);
        }
        older = newer;
        newer = y;
    }

    alignas (16) float x1[4], x2[4], y1[4], y2[4];
    _mm_store_ps (x1, l.x1);
    _mm_store_ps (x2, l.x2);
    _mm_store_ps (y1, l.y1);
    _mm_store_ps (y2, l.y2);
    for (int i = 0; i < 4; ++i)
    {
        sections[i]->x1 = x1[i];
        sections[i]->x2 = x2[i];
        sections[i]->y1 = y1[i];
        sections[i]->y2 = y2[i];
    }
}

#else

template <typename Alongside>
inline void FilterPair::run (BiquadFilter& firstA, BiquadFilter& secondA, BiquadFilter& firstB,
                             BiquadFilter& secondB, const float* inA, const float* inB, float* outA,
                             float* outB, int n, Alongside&& alongside) noexcept
{
    using namespace filterPairDetail;
    const auto load = [] (const BiquadFilter& f) {
        return Section{ f.coefficients, f.x1, f.x2, f.y1, f.y2 };
    };
    const auto store = [] (const Section& s, BiquadFilter& f)
    {
        f.x1 = s.x1;
        f.x2 = s.x2;
        f.y1 = s.y1;
        f.y2 = s.y2;
    };

    Section fa = load (firstA), sa = load (secondA), fb = load (firstB), sb = load (secondB);

    for (int k = 0; k < n; ++k)
    {
        alongside();
        outA[k] = sa.process (fa.process (inA[k]));
        outB[k] = sb.process (fb.process (inB[k]));
    }

    store (fa, firstA);
    store (sa, secondA);
    store (fb, firstB);
    store (sb, secondB);
}

#endif
