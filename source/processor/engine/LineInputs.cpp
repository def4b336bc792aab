#include "processor/engine/LineInputs.h"

#if defined(__SSE2__) && !defined(CALVENDRIO_SCALAR_ENGINE)
#include <emmintrin.h>
#define CALVENDRIO_LINE_INPUTS_SSE2 1
#else
#define CALVENDRIO_LINE_INPUTS_SSE2 0
#endif

namespace
{
using saturation::clip;
using saturation::FeedbackShaper;

#if CALVENDRIO_LINE_INPUTS_SSE2
struct Shape4
{
    explicit Shape4 (const FeedbackShaper& s) noexcept
        : limit (_mm_set1_ps (s.limit))
        , negativeLimit (_mm_set1_ps (-s.limit))
        , gain (_mm_set1_pd (s.gain))
        , makeDown (_mm_set1_pd (s.makeDown))
        , unity (s.gain == 1.0 && s.makeDown == 1.0)
    {
    }

    // Each float times a double, rounded back to float, as in the shaper.
    static __m128 scaled (__m128d factor, __m128 v) noexcept
    {
        const __m128d low = _mm_mul_pd (factor, _mm_cvtps_pd (v));
        const __m128d high = _mm_mul_pd (factor, _mm_cvtps_pd (_mm_movehl_ps (v, v)));
        return _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
    }

    __m128 operator() (__m128 f) const noexcept
    {
        // min (limit, f) is "f above limit gives limit", NaN passing through,
        // as in the shaper's two comparisons; max likewise.
        f = _mm_min_ps (limit, f);
        f = _mm_max_ps (negativeLimit, f);

        // At Saturation 0 both factors are exactly 1, and a float times 1.0
        // in double, rounded back, is the float itself. (Not for a subnormal
        // with denormals-are-zero on, but f is a product of two normal floats
        // and its limit, so under flush-to-zero it is never subnormal.)
        return unity ? f : scaled (makeDown, scaled (gain, f));
    }

    __m128 limit, negativeLimit;
    __m128d gain, makeDown;
    bool unity;
};

__m128 clip4 (__m128 v) noexcept
{
    const __m128 y =
        _mm_mul_ps (_mm_mul_ps (_mm_set1_ps (0.5f), v), _mm_sub_ps (_mm_set1_ps (3.0f), _mm_mul_ps (v, v)));
    const __m128 limited = _mm_min_ps (_mm_set1_ps (1.0f), _mm_max_ps (_mm_set1_ps (-1.0f), y));
    return _mm_andnot_ps (_mm_cmpunord_ps (v, v), limited);
}
#endif
} // namespace

namespace lineInputs
{
void withDry (const FeedbackShaper& shape, float gain, const float* fed, const float* dry, float* out,
              int n) noexcept
{
    int k = 0;
#if CALVENDRIO_LINE_INPUTS_SSE2
    const Shape4 shape4 (shape);
    const __m128 g = _mm_set1_ps (gain);
    for (; k + 4 <= n; k += 4)
    {
        const __m128 shaped = shape4 (_mm_mul_ps (g, _mm_loadu_ps (fed + k)));
        _mm_storeu_ps (out + k, clip4 (_mm_add_ps (_mm_loadu_ps (dry + k), shaped)));
    }
#endif
    for (; k < n; ++k)
        out[k] = clip (dry[k] + shape (gain * fed[k]));
}

void withoutDry (const FeedbackShaper& shape, float gain, const float* fed, float* out, int n) noexcept
{
    int k = 0;
#if CALVENDRIO_LINE_INPUTS_SSE2
    const Shape4 shape4 (shape);
    const __m128 g = _mm_set1_ps (gain);
    for (; k + 4 <= n; k += 4)
        _mm_storeu_ps (out + k, clip4 (shape4 (_mm_mul_ps (g, _mm_loadu_ps (fed + k)))));
#endif
    for (; k < n; ++k)
        out[k] = clip (shape (gain * fed[k]));
}
} // namespace lineInputs
