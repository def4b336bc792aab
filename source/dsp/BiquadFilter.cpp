/*
 * Turns a cutoff into the coefficients of a second-order filter and swaps them in under a running
 * signal. Both setters go through design, which caps the cutoff, computes the new set and, when a
 * filter of the same kind was set before, has RetuneCarryOver adjust the stored outputs before the
 * new set takes effect.
 */
#include "dsp/BiquadFilter.h"

#include "dsp/RetuneCarryOver.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// The prewarp angle, formed in double and rounded back to float.
float prewarpAngle (float cutoffHz, float invSampleRate) noexcept
{
    return static_cast<float> (static_cast<double> (cutoffHz) * kPi * static_cast<double> (invSampleRate));
}

const float kSqrt2 = std::sqrt (2.0f);
} // namespace

BiquadCoefficients BiquadCoefficients::lowPass (float cutoffHz, float invSampleRate) noexcept
{
    const float r = kSqrt2;
    // For example, 12 kHz at 48 kHz gives an angle of pi / 4, so k is 1, n about 0.293, b1 0 and
    // b2 about 0.172; the gain at 0 Hz is then 4n / (1 + b1 + b2) = 1.
    const float k = 1.0f / std::tan (prewarpAngle (cutoffHz, invSampleRate));
    const float n = 1.0f / (r * k + 1.0f + k * k);

    BiquadCoefficients c;
    c.a0 = n;
    c.a1 = 2.0f * n;
    c.a2 = n;
    c.b1 = 2.0f * n * (1.0f - k * k);
    c.b2 = (1.0f - r * k + k * k) * n;
    return c;
}

BiquadCoefficients BiquadCoefficients::highPass (float cutoffHz, float invSampleRate) noexcept
{
    const float r = kSqrt2;
    const float k = std::tan (prewarpAngle (cutoffHz, invSampleRate));
    const float n = 1.0f / (r * k + 1.0f + k * k);

    BiquadCoefficients c;
    c.a0 = n;
    c.a1 = -2.0f * n;
    c.a2 = n;
    c.b1 = 2.0f * n * (k * k - 1.0f);
    c.b2 = (1.0f - r * k + k * k) * n;
    return c;
}

BiquadFilter::BiquadFilter (const SampleRate& rate) noexcept
    : sampleRate (rate)
{
}

float BiquadFilter::limitCutoff (float hz) const noexcept
{
    // At 48 kHz the cap is 21600 Hz; no lower limit is applied.
    return std::min (hz, kMaxCutoffRatio * sampleRate.sampleRate());
}

void BiquadFilter::setLowPass (float hz) noexcept
{
    design (hz, false);
}

void BiquadFilter::setHighPass (float hz) noexcept
{
    design (hz, true);
}

void BiquadFilter::design (float hz, bool highPass) noexcept
{
    cutoffHz = limitCutoff (hz);
    const float inv = sampleRate.invSampleRate();
    const auto next =
        highPass ? BiquadCoefficients::highPass (cutoffHz, inv) : BiquadCoefficients::lowPass (cutoffHz, inv);
    const double nextGain = std::tan (static_cast<double> (prewarpAngle (cutoffHz, inv)));

    // Equal coefficients skip the carry-over, so setting the same cutoff again leaves the history
    // bit for bit as it was.
    const bool changed = next.a0 != coefficients.a0 || next.a1 != coefficients.a1 ||
                         next.a2 != coefficients.a2 || next.b1 != coefficients.b1 ||
                         next.b2 != coefficients.b2;

    if (designed && changed && designIsHighPass == highPass)
    {
        const auto carried = RetuneCarryOver::carryOver ({ x1, x2, y1, y2 }, highPass, coefficients,
                                                         prewarpedGain, next, nextGain);
        y1 = carried.y1;
        y2 = carried.y2;
    }

    // Stored only now, because the carry-over above needs the old coefficients and the old gain.
    coefficients = next;
    prewarpedGain = nextGain;
    designIsHighPass = highPass;
    designed = true;
}

void BiquadFilter::clear() noexcept
{
    x1 = x2 = y1 = y2 = 0.0f;
}
