#include "dsp/DelayLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

namespace
{
// A line needs room for a delay of at least one sample.
constexpr std::uint32_t kMinLength = 2;

// Lengths beyond this (sample rates far past any real host) are not even tried.
constexpr double kMaxLength = 1 << 30;

// The buffer length for a float sample count, or 0 when it cannot be held.
std::uint32_t lengthFor (float samples) noexcept
{
    if (!(samples >= static_cast<float> (kMinLength)) || !(static_cast<double> (samples) <= kMaxLength))
        return 0;

    return static_cast<std::uint32_t> (samples);
}

} // namespace

DelayLine::DelayLine (const SampleRate& rate)
    : sampleRate (rate)
{
    const float rateHz = rate.sampleRate();
    const std::uint32_t wanted = lengthFor (rate.samplesPerMs() * static_cast<float> (kMaxDelayMs) + 1.0f);

    if (wanted != 0)
        maxDelayMs = static_cast<std::uint32_t> (static_cast<float> (wanted) / (rateHz * 0.001f));

    allocate (wanted);

    delayMs = static_cast<float> (maxDelayMs / 2);
    delaySamples = limitDelaySamples (delayMs * rateHz * 0.001f);
    restartAtTarget();
}

void DelayLine::allocate (std::uint32_t newLength) noexcept
{
    if (newLength == 0)
    {
        std::vector<float>().swap (buffer);
        length = 0;
        return;
    }

    try
    {
        // Keeps the existing samples up to the shorter length, zero-fills the rest.
        buffer.resize (newLength);
        length = newLength;
    }
    catch (const std::bad_alloc&)
    {
        std::vector<float>().swap (buffer);
        length = 0;
    }
}

int DelayLine::limitDelaySamples (float samples) const noexcept
{
    const int longest = length >= kMinLength ? static_cast<int> (length) - 1 : 1;

    // Also catches NaN, which must not reach the integer conversion.
    if (!(samples >= 1.0f))
        return 1;

    if (static_cast<double> (samples) >= static_cast<double> (longest))
        return longest;

    return static_cast<int> (samples);
}

void DelayLine::restartAtTarget() noexcept
{
    // The jump places the read head at exactly the target distance in whichever
    // direction the line runs, so a reversed line does not sweep after a reset.
    readPos = 0.0;
    writePos = static_cast<double> (delaySamples - 1);
    jump = true;
}

void DelayLine::setTarget (float milliseconds, bool jumpToTarget) noexcept
{
    delayMs = milliseconds;
    const int n = limitDelaySamples (milliseconds * sampleRate.samplesPerMs());

    if (n != delaySamples)
    {
        delaySamples = n;

        if (jumpToTarget)
            jump = true;
    }
}

void DelayLine::clear() noexcept
{
    std::fill (buffer.begin(), buffer.end(), 0.0f);

    // The next write ramps from the last input: kept, half of it would land in
    // the silent buffer and come back as a click one delay time later (for ever
    // with Loop on).
    lastInput = 0.0f;
    output = 0.0f;
    restartAtTarget();
}

void DelayLine::resizeForSampleRate() noexcept
{
    const float perMs = sampleRate.samplesPerMs();
    const std::uint32_t n = lengthFor (static_cast<float> (maxDelayMs) * perMs + 1.0f);

    if (n == length)
        return;

    allocate (n);
    lastInput = 0.0f;
    delaySamples = limitDelaySamples (perMs * delayMs);
    restartAtTarget();
}

float DelayLine::processGeneral (float x) noexcept
{
    if (length < kMinLength)
        return 0.0f;

    const int len = static_cast<int> (length);
    const double lenD = static_cast<double> (len);
    const int d = delaySamples;

    // Where the read starts (b) and how far it steps (s = dist / D).
    double b;
    double s;

    if (jump)
    {
        b = reversed ? (writePos + d) - 1.0 : (writePos - d) + 1.0;
        b = wrapIntoBuffer (b, lenD);
        s = 1.0;
        jump = false;
    }
    else
    {
        b = readPos;
        int dist = static_cast<int> (reversed ? readPos - writePos + 1.0 : writePos - readPos + 1.0);

        if (dist < 0)
            dist += len;

        s = stepFor (dist);
    }

    // A direction change swaps the roles of the two heads.
    const bool wantReversed = reverseRequest.load (std::memory_order_relaxed);

    if (reversed != wantReversed)
    {
        std::swap (b, writePos);
        reversed = wantReversed;
    }

    // Read, interpolating toward the next sample in the direction of travel.
    readPos = wrapIntoBuffer (reversed ? b - s : b + s, lenD);
    int i;
    const float out = readAt (readPos, reversed, i);
    output = out;

    // Write a ramp from the previous input to this one: one sample when the
    // write position is integral, two when a direction change handed it a
    // fractional read position. In loop mode the read sample is re-recorded
    // under the input, held to -1..1.
    const double w0 = writePos;
    const float e = lastInput;
    const float rise = x - e;
    const bool looping = loop.load (std::memory_order_relaxed);
    const float recorded = buffer[(std::size_t) i];

    auto recordValue = [&] (float t) noexcept
    {
        const float v = rise * t + e;
        return looping ? limitToUnit (v + recorded) : v;
    };

    double w1;
    float t = 0.0f;

    if (!reversed)
    {
        const int g = static_cast<int> (std::floor (w0));
        const int h = static_cast<int> (std::floor (w0 + 1.0));
        w1 = w0 + 1.0;
        const float step = std::min (1.0f, 1.0f / static_cast<float> (h - g + 1));

        for (int k = g; k < w1; ++k)
        {
            t += step;
            buffer[(std::size_t) (k < len ? k : k - len)] = recordValue (t);
        }
    }
    else
    {
        const int g = static_cast<int> (std::ceil (w0));
        w1 = w0 - 1.0;
        const float h = static_cast<float> (std::ceil (w1));
        const int n = static_cast<int> (w1);
        const float step = std::min (1.0f, 1.0f / (static_cast<float> (g) - h + 1.0f));

        // Steps down through the buffer; adding L keeps the index sequence
        // continuous across the wrap, so no index is skipped once per pass.
        int idx = n;

        for (int c = n; c < g; ++c)
        {
            t += step;

            if (idx <= 0)
                idx += len;

            --idx;
            buffer[(std::size_t) idx] = recordValue (t);
        }
    }

    lastInput = x;
    writePos = wrapIntoBuffer (w1, lenD);
    return out;
}
