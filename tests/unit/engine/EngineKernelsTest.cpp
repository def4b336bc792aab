// The vector kernels of the block engine against the scalar operations they
// stand for, bit for bit, at the lengths where their edges are (shorter than
// the filter skew, one short of a vector, long) and at the values where float
// operations differ most easily (signed zeros, subnormals, the limits, NaN,
// infinities). This file also runs in the scalar build of the engine.

#include "dsp/FilterPair.h"
#include "processor/engine/LineInputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
bool sameBits (float a, float b)
{
    // Two NaNs count as equal whatever their sign and payload, because vector and scalar code need
    // not produce the same NaN bits.
    if (std::isnan (a) && std::isnan (b))
        return true;
    // Comparing the bytes tells 0.0f from -0.0f, which == would treat as equal.
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

const float kSpecial[] = {
    0.0f,
    -0.0f,
    1.0f,
    -1.0f,
    0.02f,
    -0.02f,
    1.5f,
    -2.5f,
    std::numeric_limits<float>::denorm_min(),
    -std::numeric_limits<float>::min(),
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
};

// The same length and seed give the same samples again. About one sample in four comes from
// kSpecial, and the rest are spread over -3 to 3.
std::vector<float> signal (int n, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> value (-3.0f, 3.0f);
    std::vector<float> v ((size_t) n);
    for (int k = 0; k < n; ++k)
        v[(size_t) k] = (random() % 4 == 0) ? kSpecial[random() % std::size (kSpecial)] : value (random);
    return v;
}

// Length 0 must write nothing. 4, 8 and 256 are whole multiples of four, while 3, 5, 7, 9 and 31
// fall one to either side of such a multiple and leave a remainder.
const int kLengths[] = { 0, 1, 2, 3, 4, 5, 7, 8, 9, 31, 256 };
} // namespace

// Two signals run through two sections each, a high-pass and then a low-pass. Sections 0 and 2
// carry signal A, sections 1 and 3 signal B, and the scalar set runs the same chains one sample at
// a time as the reference.
TEST (EngineKernels, FilterPairMatchesFourSectionsOneByOne)
{
    SampleRate rate (48000.0);

    for (const int n : kLengths)
    {
        // Sections part-way into a signal, so every lane starts with a history.
        BiquadFilter vectorised[4] = { BiquadFilter (rate), BiquadFilter (rate), BiquadFilter (rate),
                                       BiquadFilter (rate) };
        BiquadFilter scalar[4] = { BiquadFilter (rate), BiquadFilter (rate), BiquadFilter (rate),
                                   BiquadFilter (rate) };
        const float cutoffs[4] = { 100.0f, 3800.0f, 1500.0f, 8000.0f };
        for (int i = 0; i < 4; ++i)
        {
            // Sections 0 and 1 become high-passes at 100 and 3800 Hz, 2 and 3 low-passes at 1500
            // and 8000 Hz. As all four differ, swapped lanes would show up in the output.
            const bool highPass = i < 2;
            for (auto* f : { &vectorised[i], &scalar[i] })
                highPass ? f->setHighPass (cutoffs[i]) : f->setLowPass (cutoffs[i]);
        }

        const auto warmA = signal (64, 3);
        const auto warmB = signal (64, 4);
        for (size_t k = 0; k < warmA.size(); ++k)
            for (auto* set : { vectorised, scalar })
            {
                // Infinities and NaNs are replaced by 0 during the warm-up. One of them could stay
                // in a recursive history and turn the later outputs into NaN, which sameBits
                // accepts as equal, so real differences would be hidden.
                set[2].process (set[0].process (std::isfinite (warmA[k]) ? warmA[k] : 0.0f));
                set[3].process (set[1].process (std::isfinite (warmB[k]) ? warmB[k] : 0.0f));
            }

        // Tiny values as well, so that some outputs turn subnormal and are flushed.
        auto inA = signal (n, 5 + (unsigned) n);
        auto inB = signal (n, 6 + (unsigned) n);
        for (int k = 0; k < n; k += 3)
            inB[(size_t) k] *= 1.0e-37f;

        // One element more than the stretch, filled with 7, shows afterwards whether the kernel
        // wrote past n.
        std::vector<float> outA ((size_t) n + 1, 7.0f), outB ((size_t) n + 1, 7.0f);
        // The sections are passed chain by chain, 0 and 2 for A and then 1 and 3 for B, not in
        // array order.
        FilterPair::run (vectorised[0], vectorised[2], vectorised[1], vectorised[3], inA.data(), inB.data(),
                         outA.data(), outB.data(), n);

        for (int k = 0; k < n; ++k)
        {
            const float a = scalar[2].process (scalar[0].process (inA[(size_t) k]));
            const float b = scalar[3].process (scalar[1].process (inB[(size_t) k]));
            ASSERT_TRUE (sameBits (outA[(size_t) k], a)) << "length " << n << ", sample " << k;
            ASSERT_TRUE (sameBits (outB[(size_t) k], b)) << "length " << n << ", sample " << k;
        }
        EXPECT_EQ (outA[(size_t) n], 7.0f) << "nothing written past the stretch";
        EXPECT_EQ (outB[(size_t) n], 7.0f);

        // The histories carry on identically.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE (sameBits (vectorised[i].process (0.25f), scalar[i].process (0.25f)))
                << "length " << n << ", section " << i;
    }
}

TEST (EngineKernels, LineInputsMatchClipAndShaperOneByOne)
{
    for (const float s : { 0.0f, 0.37f, 0.5f, 1.0f })
    {
        const saturation::FeedbackShaper shape (s);
        // Gain 0 is not simply silence: 0 times an infinite or NaN sample is NaN, and 0 times a
        // negative one is -0.0. The kernels have to reproduce both.
        for (const float gain : { 0.0f, 0.0316f, 0.9f, 1.0f })
            for (const int n : kLengths)
            {
                const auto fed = signal (n, 11 + (unsigned) n);
                const auto dry = signal (n, 12 + (unsigned) n);
                // At length 0 these vectors are empty and data() may be null, so the kernels must
                // not touch the pointers then.
                std::vector<float> with ((size_t) n), without ((size_t) n);
                lineInputs::withDry (shape, gain, fed.data(), dry.data(), with.data(), n);
                lineInputs::withoutDry (shape, gain, fed.data(), without.data(), n);

                for (int k = 0; k < n; ++k)
                {
                    const size_t i = (size_t) k;
                    // The order matters: the fed-back sample is scaled and then shaped, the dry
                    // sample joins it unshaped, and the clip acts on the sum.
                    ASSERT_TRUE (sameBits (with[i], saturation::clip (dry[i] + shape (gain * fed[i]))))
                        << "s " << s << ", gain " << gain << ", fed " << fed[i] << ", dry " << dry[i];
                    // Leaving out the dry sample differs from adding a dry 0, since -0.0 + 0.0
                    // gives +0.0. That is why this form is compared on its own.
                    ASSERT_TRUE (sameBits (without[i], saturation::clip (shape (gain * fed[i]))))
                        << "s " << s << ", gain " << gain << ", fed " << fed[i];
                }
            }
    }
}

// If a vector build fell back to the scalar form, the comparisons above would set scalar code
// against itself and still pass. This check makes such a fallback visible.
TEST (EngineKernels, EachBuildRunsTheFormItAsksFor)
{
#if defined(CALVENDRIO_SCALAR_ENGINE) || !defined(__SSE2__)
    EXPECT_FALSE (FilterPair::isVectorised());
#else
    EXPECT_TRUE (FilterPair::isVectorised());
#endif
}
