/*
 * Fills the sine table that valueAt reads and takes in new rates. The constructor starts from the
 * stored quarter cycle, mirrors it into a half, then negates that half into the rest, and each
 * step reads entries the one before has written. setRate only leaves the new rate in an atomic;
 * the audio thread picks it up when advance forms its increment.
 */
#include "dsp/Lfo.h"

#include <cstddef>

namespace
{
// sin (2 pi i / 512) for i = 0..127, rounded to six decimals: the first quarter
// cycle without its peak.
constexpr float kQuarterSine[Lfo::kTableSize / 4] = {
    0.000000f, 0.012272f, 0.024541f, 0.036807f, 0.049068f, 0.061321f, 0.073565f, 0.085797f, 0.098017f,
    0.110222f, 0.122411f, 0.134581f, 0.146730f, 0.158858f, 0.170962f, 0.183040f, 0.195090f, 0.207111f,
    0.219101f, 0.231058f, 0.242980f, 0.254866f, 0.266713f, 0.278520f, 0.290285f, 0.302006f, 0.313682f,
    0.325310f, 0.336890f, 0.348419f, 0.359895f, 0.371317f, 0.382683f, 0.393992f, 0.405241f, 0.416430f,
    0.427555f, 0.438616f, 0.449611f, 0.460539f, 0.471397f, 0.482184f, 0.492898f, 0.503538f, 0.514103f,
    0.524590f, 0.534998f, 0.545325f, 0.555570f, 0.565732f, 0.575808f, 0.585798f, 0.595699f, 0.605511f,
    0.615232f, 0.624859f, 0.634393f, 0.643832f, 0.653173f, 0.662416f, 0.671559f, 0.680601f, 0.689541f,
    0.698376f, 0.707107f, 0.715731f, 0.724247f, 0.732654f, 0.740951f, 0.749136f, 0.757209f, 0.765167f,
    0.773010f, 0.780737f, 0.788346f, 0.795837f, 0.803208f, 0.810457f, 0.817585f, 0.824589f, 0.831470f,
    0.838225f, 0.844854f, 0.851355f, 0.857729f, 0.863973f, 0.870087f, 0.876070f, 0.881921f, 0.887640f,
    0.893224f, 0.898674f, 0.903989f, 0.909168f, 0.914210f, 0.919114f, 0.923880f, 0.928506f, 0.932993f,
    0.937339f, 0.941544f, 0.945607f, 0.949528f, 0.953306f, 0.956940f, 0.960431f, 0.963776f, 0.966976f,
    0.970031f, 0.972940f, 0.975702f, 0.978317f, 0.980785f, 0.983105f, 0.985278f, 0.987301f, 0.989177f,
    0.990903f, 0.992480f, 0.993907f, 0.995185f, 0.996313f, 0.997290f, 0.998118f, 0.998795f, 0.999322f,
    0.999699f, 0.999925f,
};
} // namespace

// Only a reference to the rate is kept, so that object must outlive the LFO. Until setRate is
// called the rate is 0, so advance leaves the phase where it is.
Lfo::Lfo (const SampleRate& rate) noexcept
    : sampleRate (rate)
{
    constexpr int quarter = kTableSize / 4;
    constexpr int half = kTableSize / 2;

    for (int i = 0; i < quarter; ++i)
        table[(std::size_t) i] = kQuarterSine[i];

    // The second quarter mirrors the first, so entries 127 and 128 both hold
    // the peak value.
    for (int j = 0; j < quarter; ++j)
        table[(std::size_t) (quarter + j)] = table[(std::size_t) (quarter - 1 - j)];

    // Entry 255 mirrors entry 0, so zero is held twice as well, at 255 and 256 and again at 511
    // and 0. For example, entry 383 is minus entry 127, the trough at -0.999925.
    for (int i = 0; i < half; ++i)
        table[(std::size_t) (half + i)] = -table[(std::size_t) i];
}

void Lfo::setRate (float hz) noexcept
{
    // An unchanged rate costs a load and no write. Relaxed order is enough because no other data
    // is published along with the rate.
    if (hz != rateHz.load (std::memory_order_relaxed))
        rateHz.store (hz, std::memory_order_relaxed);
}
