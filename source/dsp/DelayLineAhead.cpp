#include "dsp/DelayLine.h"

#if defined(__SSE2__) && !defined(CALVENDRIO_SCALAR_ENGINE)
#include <emmintrin.h>
#define CALVENDRIO_AHEAD_SSE2 1
#else
#define CALVENDRIO_AHEAD_SSE2 0
#endif

// The stretch-wise form of process: the same float and double operations, in
// the same order, as the inline common case, split into a pass of reads and a
// pass of writes. The split is exact as long as no read of the stretch takes a
// sample that an earlier call of the stretch writes; readAhead stops before
// the first one that would.

int DelayLine::aheadLimit (int n) const noexcept
{
    const double w0 = writePos;
    const int whole = static_cast<int> (w0);

    if (n <= 0 || jump || reverseRequest.load (std::memory_order_relaxed) != reversed || length < 2 ||
        static_cast<double> (whole) != w0)
        return 0;

    // A reversed write at 0 or 1 wraps around the start of the buffer: the
    // stretch ends before it.
    n = std::min (n, kMaxAhead);
    return reversed ? std::max (0, std::min (n, whole - 1)) : n;
}

namespace
{
// The branches of the position walk that almost never go the other way; laid
// out as fall-through, the walk's loop takes no branch on most steps.
inline bool rarely (bool condition) noexcept
{
#if defined(__GNUC__)
    return __builtin_expect (condition, 0);
#else
    return condition;
#endif
}
} // namespace

// The read positions of a stretch: the glide steps of process, one after the
// other, a serial chain of double additions.
template <bool backwards>
struct DelayLine::PositionWalk
{
    explicit PositionWalk (const DelayLine& line) noexcept
        : len (static_cast<int> (line.length))
        , lenD (static_cast<double> (line.length))
        , target (line.delaySamples)
        , r (line.readPos)
        , w (line.writePos)
        , dist0 (line.delaySamples == line.stepTarget ? line.stepDist
                                                      : -1) // a step of another target is stale
        , s (line.stepValue)
    {
    }

    double step() noexcept
    {
        int dist = static_cast<int> (backwards ? r - w + 1.0 : w - r + 1.0);
        if (dist < 0)
            dist += len;

        if (rarely (dist != dist0))
        {
            dist0 = dist;
            s = static_cast<double> (dist) / static_cast<double> (target);
        }

        // Forward, both terms are at least 0, so only the upper wrap can apply.
        if (backwards)
        {
            r -= s;
            if (rarely (r < 0.0))
                r = wrapIntoBuffer (r, lenD);
            w -= 1.0;
        }
        else
        {
            r += s;
            if (rarely (r >= lenD))
                r -= lenD;
            w += 1.0;
            if (rarely (w >= lenD))
                w -= lenD;
        }
        return r;
    }

    Ahead state (float lastOutput) const noexcept { return { r, dist0, target, s, lastOutput }; }

    const int len;
    const double lenD;
    const int target;
    double r, w;
    int dist0;
    double s;
};

template <bool backwards>
DelayLine::Ahead DelayLine::positionsAhead (int n, double* positions) const noexcept
{
    PositionWalk<backwards> walk (*this);
    for (int k = 0; k < n; ++k)
        positions[k] = walk.step();
    return walk.state (output);
}

template <bool backwards>
int DelayLine::readAheadIn (int n, float* out, float* recorded) noexcept
{
    // First the read positions; then the taps and their interpolation, which
    // depend on the positions alone.
    double positions[kMaxAhead];
    ahead = positionsAhead<backwards> (n, positions);

    const int m = tapsAhead<backwards> (positions, n, out, recorded);
    if (m < n)
        ahead = positionsAhead<backwards> (m, positions);

    ahead.output = m > 0 ? out[m - 1] : output;
    return m;
}

int DelayLine::readAhead (int n, float* out, float* recorded) noexcept
{
    n = aheadLimit (n);
    if (n == 0)
        return 0;
    return reversed ? readAheadIn<true> (n, out, recorded) : readAheadIn<false> (n, out, recorded);
}

template <bool backwards>
int DelayLine::readBothIn (DelayLine& a, DelayLine& b, int n, float* outA, float* recordedA, float* outB,
                           float* recordedB) noexcept
{
    // The two lines' chains side by side, so that each fills the other's wait.
    double positionsA[kMaxAhead], positionsB[kMaxAhead];
    PositionWalk<backwards> walkA (a), walkB (b);
    for (int k = 0; k < n; ++k)
    {
        positionsA[k] = walkA.step();
        positionsB[k] = walkB.step();
    }

    const int m = a.tapsAhead<backwards> (positionsA, n, outA, recordedA);
    const int both = b.tapsAhead<backwards> (positionsB, m, outB, recordedB);

    if (both < n)
    {
        a.ahead = a.positionsAhead<backwards> (both, positionsA);
        b.ahead = b.positionsAhead<backwards> (both, positionsB);
    }
    else
    {
        a.ahead = walkA.state (a.output);
        b.ahead = walkB.state (b.output);
    }

    a.ahead.output = both > 0 ? outA[both - 1] : a.output;
    b.ahead.output = both > 0 ? outB[both - 1] : b.output;
    return both;
}

int DelayLine::readAheadBoth (DelayLine& a, DelayLine& b, int n, float* outA, float* recordedA, float* outB,
                              float* recordedB) noexcept
{
    n = std::min (a.aheadLimit (n), b.aheadLimit (n));
    if (n == 0)
        return 0;

    if (a.reversed != b.reversed)
    {
        const int m = a.readAhead (n, outA, recordedA);
        const int both = m > 0 ? b.readAhead (m, outB, recordedB) : 0;
        if (both < m && both > 0)
            a.readAhead (both, outA, recordedA);
        return both;
    }

    return a.reversed ? readBothIn<true> (a, b, n, outA, recordedA, outB, recordedB)
                      : readBothIn<false> (a, b, n, outA, recordedA, outB, recordedB);
}

template <bool backwards>
int DelayLine::tapsAhead (const double* positions, int n, float* out, float* recorded) const noexcept
{
    const int len = static_cast<int> (length);
    const float* const samples = buffer.data();
    const int firstWrite = static_cast<int> (writePos);

    // Calls 0..k-1 of the stretch have written the k samples just behind the
    // write index (reversed: just above it, two places lower). Call k reads
    // before it writes, so its taps (i and the neighbour in the direction of
    // travel) must lie outside them. gap is how far the tap lies from the
    // write index of call k, measured against the direction of travel.
    const auto collides = [&] (int i, int k) noexcept
    {
        int gap = backwards ? i - (firstWrite - k - 1) : firstWrite + k - i;
        if (gap < 0)
            gap += len;
        if (gap >= len)
            gap -= len;
        return static_cast<unsigned> (backwards ? gap : gap - 1) <= static_cast<unsigned> (k);
    };

    int k = 0;

#if CALVENDRIO_AHEAD_SSE2
    const __m128i lenV = _mm_set1_epi32 (len);
    const __m128i sign = _mm_set1_epi32 (static_cast<int> (0x80000000u));
    const __m128i steps = _mm_setr_epi32 (0, 1, 2, 3);

    for (; k + 4 <= n; k += 4)
    {
        const __m128d p01 = _mm_loadu_pd (positions + k);
        const __m128d p23 = _mm_loadu_pd (positions + k + 2);
        const __m128i i01 = _mm_cvttpd_epi32 (p01);
        const __m128i i23 = _mm_cvttpd_epi32 (p23);
        const __m128i i = _mm_unpacklo_epi64 (i01, i23);
        const __m128 f = _mm_movelh_ps (_mm_cvtpd_ps (_mm_sub_pd (p01, _mm_cvtepi32_pd (i01))),
                                        _mm_cvtpd_ps (_mm_sub_pd (p23, _mm_cvtepi32_pd (i23))));

        const __m128i kV = _mm_add_epi32 (_mm_set1_epi32 (k), steps);
        __m128i gap = backwards ? _mm_sub_epi32 (i, _mm_sub_epi32 (_mm_set1_epi32 (firstWrite - 1), kV))
                                : _mm_sub_epi32 (_mm_add_epi32 (_mm_set1_epi32 (firstWrite), kV), i);
        gap = _mm_add_epi32 (gap, _mm_and_si128 (_mm_cmplt_epi32 (gap, _mm_setzero_si128()), lenV));
        gap = _mm_sub_epi32 (gap, _mm_andnot_si128 (_mm_cmplt_epi32 (gap, lenV), lenV));
        const __m128i measured = backwards ? gap : _mm_sub_epi32 (gap, _mm_set1_epi32 (1));
        // Unsigned measured <= k, as a signed comparison with both shifted.
        const __m128i clear = _mm_cmpgt_epi32 (_mm_xor_si128 (measured, sign), _mm_xor_si128 (kV, sign));
        if (_mm_movemask_ps (_mm_castsi128_ps (clear)) != 0xf)
            break; // the scalar steps below find the exact call

        // The two taps of a read are neighbours in the buffer, so one 8-byte
        // load takes both, unless the neighbour wraps around the end.
        const __m128i edge = _mm_cmpeq_epi32 (i, backwards ? _mm_setzero_si128() : _mm_set1_epi32 (len - 1));
        if (_mm_movemask_ps (_mm_castsi128_ps (edge)) != 0)
            break; // the scalar steps below take the wrap

        const float* const pairs = backwards ? samples - 1 : samples;
        const auto pairAt = [pairs] (int index) noexcept
        { return _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (pairs + index)); };
        const __m128 pair01 = _mm_castsi128_ps (_mm_unpacklo_epi64 (
            pairAt (_mm_cvtsi128_si32 (i)), pairAt (_mm_cvtsi128_si32 (_mm_shuffle_epi32 (i, 1)))));
        const __m128 pair23 =
            _mm_castsi128_ps (_mm_unpacklo_epi64 (pairAt (_mm_cvtsi128_si32 (_mm_shuffle_epi32 (i, 2))),
                                                  pairAt (_mm_cvtsi128_si32 (_mm_shuffle_epi32 (i, 3)))));
        const __m128 evens = _mm_shuffle_ps (pair01, pair23, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 odds = _mm_shuffle_ps (pair01, pair23, _MM_SHUFFLE (3, 1, 3, 1));
        const __m128 tap = backwards ? odds : evens;
        const __m128 next = backwards ? evens : odds;
        const __m128 value =
            _mm_add_ps (_mm_mul_ps (_mm_sub_ps (_mm_set1_ps (1.0f), f), tap), _mm_mul_ps (f, next));
        _mm_storeu_ps (out + k, value);
        _mm_storeu_ps (recorded + k, tap);
    }
#endif

    for (; k < n; ++k)
    {
        const double p = positions[k];
        if (collides (static_cast<int> (p), k))
            break;

        int tap;
        out[k] = readAt (p, backwards, tap);
        recorded[k] = samples[tap];
    }

    return k;
}

void DelayLine::writeAhead (const float* in, const float* recorded, int n) noexcept
{
    if (n <= 0)
        return;

    // The ramp at t = 0.5 from the previous input, one sample per call; in
    // loop mode on top of the sample read at the same call, held to -1..1.
    constexpr int kPiece = kMaxAhead;
    float values[kPiece];
    const int len = static_cast<int> (length);
    const bool looping = loop.load (std::memory_order_relaxed);
    int index = static_cast<int> (writePos);

    for (int start = 0; start < n; start += kPiece)
    {
        const int m = std::min (kPiece, n - start);
        const float* x = in + start;
        const float before = start == 0 ? lastInput : in[start - 1];

        values[0] = (x[0] - before) * 0.5f + before;
        for (int k = 1; k < m; ++k)
            values[k] = (x[k] - x[k - 1]) * 0.5f + x[k - 1];

        if (looping)
            for (int k = 0; k < m; ++k)
                values[k] = limitToUnit (values[k] + recorded[start + k]);

        // Forward at the write position, reversed two below it.
        float* const samples = buffer.data();
        if (reversed)
        {
            float* const at = samples + (index - 2);
            for (int k = 0; k < m; ++k)
                at[-k] = values[k];
            index -= m;
        }
        else
        {
            const int untilEnd = std::min (m, len - index);
            std::copy (values, values + untilEnd, samples + index);
            std::copy (values + untilEnd, values + m, samples);
            index += m;
            if (index >= len)
                index -= len;
        }
    }

    lastInput = in[n - 1];
    double w = reversed ? writePos - n : writePos + n;
    if (w >= static_cast<double> (len))
        w -= static_cast<double> (len);
    writePos = w;

    readPos = ahead.readPos;
    stepDist = ahead.stepDist;
    stepTarget = ahead.stepTarget;
    stepValue = ahead.stepValue;
    output = ahead.output;
}
