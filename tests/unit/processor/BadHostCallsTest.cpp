// Calls a host should not make, and some do: a sample rate nothing can run
// at, blocks longer than the size it announced, blocks of odd lengths. The
// plug-in must carry on sounding as it did.

#include "ProcessorRig.h"
#include "support/OutputBound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace testing_rig;

namespace
{
constexpr double kRate = 48000.0;

bool finiteAndBounded (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int k = 0; k < buffer.getNumSamples(); ++k)
        {
            const float y = buffer.getSample (channel, k);
            if (!std::isfinite (y) || std::abs (y) > testsupport::kOutputBound)
                return false;
        }
    return true;
}

// Echoes that ring for a while, with nothing that moves between blocks.
void setSteadyEchoes (ProcessorRig& rig)
{
    rig.setFreeTimes (37.0f, 91.0f);
    rig.set (ParamIndex::lfoDepth, 0.0f);
    rig.set (ParamIndex::feedback, -4.0f);
    rig.set (ParamIndex::mix, 60.0f);
    rig.set (ParamIndex::lowCut, 300.0f);
    rig.set (ParamIndex::saturation, 40.0f);
}
} // namespace

TEST (BadHostCalls, AnUnusableSampleRateLeavesTheLastUsableOneInPlace)
{
    struct Case
    {
        const char* what;
        double rate;
    } const cases[] = {
        { "zero", 0.0 },
        { "negative", -48000.0 },
        { "NaN", std::numeric_limits<double>::quiet_NaN() },
        { "infinite", std::numeric_limits<double>::infinity() },
        { "too small for a float", 1e-300 },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig (kRate);
        setSteadyEchoes (rig);
        auto before = noise (2, 4800, testsupport::kInputPeak, 1);
        rig.process (before);

        // Announced through prepareToPlay, and then only reported by
        // getSampleRate at the next block.
        rig.processor.setRateAndBufferSizeDetails (c.rate, 512);
        rig.processor.prepareToPlay (c.rate, 512);
        auto after = noise (2, 9600, testsupport::kInputPeak, 2);
        rig.process (after);

        EXPECT_EQ (rig.path().getSampleRate().sampleRate(), static_cast<float> (kRate)) << c.what;
        EXPECT_EQ (rig.path().getDelayLine1().getLength(), static_cast<std::uint32_t> (kRate * 2.0 + 1.0))
            << c.what;
        EXPECT_TRUE (finiteAndBounded (after)) << c.what;
        EXPECT_GT (energyIn (after, 0, 4800, 4800), 0.0) << c.what << ": still sounding";
    }
}

TEST (BadHostCalls, ARateTooHighForTheLinesLeavesThemSilentAndTheDrySignalClean)
{
    ProcessorRig rig (kRate);
    setSteadyEchoes (rig);
    rig.prepare (1e12);

    auto buffer = noise (2, 4096, testsupport::kInputPeak, 3);
    rig.process (buffer);

    EXPECT_EQ (rig.path().getDelayLine1().getLength(), 0u) << "no buffer of that size is even tried";
    EXPECT_TRUE (finiteAndBounded (buffer));

    // Back at a real rate the lines are allocated and echo again.
    rig.prepare (kRate);
    auto impulseIn = impulse (2, 0, 9600);
    rig.process (impulseIn);
    EXPECT_GT (energyIn (impulseIn, 0, 1000, 8600), 0.0);
}

TEST (BadHostCalls, BlockLengthsChangeNothingWhileNoParameterMoves)
{
    // Announced 64 samples per block; blocks of other lengths, longer ones
    // included, must sound exactly like blocks of 64.
    const int lengths[] = { 1, 7, 333, 4096, 20000 };
    constexpr int kAnnounced = 64;

    const auto input = noise (2, 40000, testsupport::kInputPeak, 4);
    const auto render = [&input] (int blockSize)
    {
        ProcessorRig rig (kRate);
        rig.prepare (kRate, kAnnounced);
        setSteadyEchoes (rig);
        auto buffer = input;
        rig.process (buffer, blockSize);
        return buffer;
    };

    const auto reference = render (kAnnounced);
    ASSERT_TRUE (finiteAndBounded (reference));

    for (const int length : lengths)
    {
        const auto output = render (length);
        for (int channel = 0; channel < 2; ++channel)
            for (int k = 0; k < input.getNumSamples(); ++k)
                ASSERT_EQ (output.getSample (channel, k), reference.getSample (channel, k))
                    << "blocks of " << length << ", channel " << channel << ", sample " << k;
    }
}
