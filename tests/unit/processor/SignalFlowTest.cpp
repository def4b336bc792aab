// What reaches the outputs: dry pass-through, the Width matrix, the echoes of
// an impulse in normal and Ping-Pong routing, a runaway loop held by the clip,
// mono layouts, and recovery from a NaN input.

#include "ProcessorRig.h"

#include <gtest/gtest.h>

using namespace testing_rig;

namespace
{
constexpr double kRate = 48000.0;

// Dry only, at unity: Mix 0, Output Level 0 dB, Input Drive 0 dB.
void setDryOnly (ProcessorRig& rig, float widthPercent)
{
    rig.set (ParamIndex::mix, 0.0f);
    rig.set (ParamIndex::outputLevel, 0.0f);
    rig.set (ParamIndex::inputDrive, 0.0f);
    rig.set (ParamIndex::width, widthPercent);
}

// Wet only, echoes at the given free times, Feedback at its bottom, Saturation 0.
void setEchoes (ProcessorRig& rig, float ms1, float ms2)
{
    rig.setFreeTimes (ms1, ms2);
    rig.set (ParamIndex::mix, 100.0f);
    rig.set (ParamIndex::feedback, -30.0f);
    rig.set (ParamIndex::saturation, 0.0f);
}

int samplesFor (float ms)
{
    return (int) std::lround (ms * 0.001 * kRate);
}
} // namespace

TEST (SignalFlow, MixZeroAndFullWidthPassTheInputThroughUnchanged)
{
    ProcessorRig rig (kRate);
    setDryOnly (rig, 100.0f);
    rig.set (ParamIndex::feedback, -3.0f); // echoes run inside, but none may be heard

    const auto input = noise (2, 20000, 0.9f);
    auto output = input;
    rig.process (output, 333);

    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < input.getNumSamples(); ++k)
            ASSERT_EQ (output.getSample (c, k), input.getSample (c, k))
                << "channel " << c << ", sample " << k;
}

TEST (SignalFlow, WidthZeroGivesBothOutputsTheAverage)
{
    ProcessorRig rig (kRate);
    setDryOnly (rig, 0.0f);

    const auto input = noise (2, 4000, 0.9f);
    auto output = input;
    rig.process (output);

    for (int k = 0; k < input.getNumSamples(); ++k)
    {
        const float average = input.getSample (0, k) * 0.5f + input.getSample (1, k) * 0.5f;
        ASSERT_EQ (output.getSample (0, k), average) << k;
        ASSERT_EQ (output.getSample (1, k), average) << k;
    }
}

TEST (SignalFlow, LeftImpulseEchoesOnTheLeftOnlyEachAbout26Point5DecibelsLowerAndDarker)
{
    ProcessorRig rig (kRate);
    constexpr float delayMs = 100.0f;
    setEchoes (rig, delayMs, delayMs);
    const int d = samplesFor (delayMs);

    auto output = impulse (2, 0, 6 * d + 100);
    rig.process (output);

    for (int k = 0; k < output.getNumSamples(); ++k)
        ASSERT_EQ (output.getSample (1, k), 0.0f) << "nothing may reach the right, sample " << k;

    // Echo n sits about n delay times after the impulse.
    const auto window = [d] (int n) { return n * d - d / 2; };
    std::vector<double> energy;
    std::vector<double> brightness; // energy of the first difference over the energy
    for (int n = 1; n <= 4; ++n)
    {
        energy.push_back (energyIn (output, 0, window (n), d));
        double diff = 0.0;
        for (int k = window (n) + 1; k < window (n) + d; ++k)
        {
            const double step = (double) output.getSample (0, k) - output.getSample (0, k - 1);
            diff += step * step;
        }
        brightness.push_back (diff / energy.back());
        // Each pass adds the lines' and filters' own couple of samples.
        EXPECT_NEAR (peakPosition (output, 0, window (n), d), n * d, 3 * n) << "echo " << n;
    }

    // Each pass: the Feedback gain (-30 dB) and the clip's 1.5 (+3.5 dB), so
    // -26.48 dB, less a little that the filters take from each repeat (most
    // from the first, broadband ones).
    for (size_t n = 1; n < energy.size(); ++n)
    {
        const float drop = decibels (std::sqrt (energy[n] / energy[n - 1]));
        EXPECT_LE (drop, -26.45f) << "echo " << n + 1 << " against echo " << n;
        EXPECT_GE (drop, -28.0f) << "echo " << n + 1 << " against echo " << n;
        EXPECT_LT (brightness[n], brightness[n - 1]) << "echo " << n + 1 << " must be darker";
    }
}

TEST (SignalFlow, FeedbackAboveAboutMinus3Point5DecibelsRunsAwayAndIsHeld)
{
    // A 500 Hz burst sits in the passband of both filters, so each pass gains
    // the Feedback gain times the clip's 1.5: the loop grows above -3.5 dB.
    struct Case
    {
        const char* what;
        float feedbackDb;
        bool grows;
    } const cases[] = {
        { "-6 dB decays", -6.0f, false },
        { "-4.5 dB still decays", -4.5f, false },
        { "-2.5 dB grows", -2.5f, true },
        { "0 dB grows", 0.0f, true },
    };

    constexpr float delayMs = 50.0f;
    const int d = samplesFor (delayMs);

    for (const auto& c : cases)
    {
        ProcessorRig rig (kRate);
        setEchoes (rig, delayMs, delayMs);
        rig.set (ParamIndex::feedback, c.feedbackDb);

        auto output = sineBurst (2, 80 * d, 500.0f, kRate, d / 2, 0.05f);
        rig.process (output);

        const float early = peakIn (output, 0, 2 * d, d);
        const float late = peakIn (output, 0, 78 * d, 2 * d);

        if (c.grows)
        {
            EXPECT_GT (late, 10.0f * early) << c.what;
            EXPECT_GT (late, 0.5f) << c.what << ": sustained repeats";
            // The line inputs are held to plus or minus 1; the filters add the
            // overshoot of the folded, squared-off repeats.
            EXPECT_LT (output.getMagnitude (0, 0, output.getNumSamples()), 2.5f)
                << c.what << ": the clip and the feedback limit hold the loop";
            EXPECT_LT (late, 1.5f * peakIn (output, 0, 40 * d, 2 * d)) << c.what << ": held, not growing";
        }
        else
        {
            EXPECT_LT (late, 0.01f * early) << c.what;
        }
    }
}

TEST (SignalFlow, PingPongAlternatesLeftRightLeft)
{
    ProcessorRig rig (kRate);
    constexpr float ms1 = 100.0f, ms2 = 150.0f;
    setEchoes (rig, ms1, ms2);
    rig.set (ParamIndex::pingPong, 1.0f);
    const int d1 = samplesFor (ms1), d2 = samplesFor (ms2);

    auto output = impulse (2, 0, 2 * d1 + d2 + 2000);
    rig.process (output);

    struct Echo
    {
        const char* what;
        int channel;
        int at;
    } const echoes[] = {
        { "first echo, left, after Delay Time 1", 0, d1 },
        { "second echo, right, after Delay Time 1 + Delay Time 2", 1, d1 + d2 },
        { "third echo, left, after another Delay Time 1", 0, 2 * d1 + d2 },
    };

    int pass = 1;
    for (const auto& echo : echoes)
    {
        const int start = echo.at - 1000;
        const float peak = peakIn (output, echo.channel, start, 2000);
        EXPECT_NEAR (peakPosition (output, echo.channel, start, 2000), echo.at, 3 * pass++) << echo.what;
        EXPECT_GT (peak, 1.0e-4f) << echo.what;
        // At most the dying ring of the previous echo on the other side.
        EXPECT_LT (peakIn (output, 1 - echo.channel, start, 2000), 1.0e-6f * peak)
            << echo.what << ": other side silent";
    }
}

TEST (SignalFlow, MonoInputWithStereoOutputFeedsBothLinesFromTheOneChannel)
{
    ProcessorRig rig (kRate, 1, 2);
    setEchoes (rig, 30.0f, 30.0f);
    rig.set (ParamIndex::mix, 50.0f);
    rig.set (ParamIndex::feedback, -6.0f);

    auto buffer = noise (2, 8000, 0.5f);
    const auto input = buffer;
    for (int k = 0; k < buffer.getNumSamples(); ++k)
        buffer.setSample (1, k, 0.7f); // the unused second channel must not be read
    rig.process (buffer);

    for (int k = 0; k < buffer.getNumSamples(); ++k)
        ASSERT_EQ (buffer.getSample (0, k), buffer.getSample (1, k)) << k;

    // Before the first echo only the dry input sounds, at the Mix law's 0.75.
    for (int k = 0; k < 1000; ++k)
        ASSERT_EQ (buffer.getSample (1, k), 0.75f * input.getSample (0, k)) << k;
    EXPECT_GT (energyIn (buffer, 1, 2000, 6000), energyIn (input, 0, 2000, 6000) * 0.75 * 0.75)
        << "the echoes add to the right as well";
}

TEST (SignalFlow, MonoOutputKeepsTheRightHandFormula)
{
    // Ping-Pong and a partial Width make the two sides differ, so the mono
    // output must match the right channel of the same processing in stereo.
    const auto configure = [] (ProcessorRig& rig)
    {
        setEchoes (rig, 20.0f, 35.0f);
        rig.set (ParamIndex::pingPong, 1.0f);
        rig.set (ParamIndex::width, 40.0f);
        rig.set (ParamIndex::mix, 60.0f);
        rig.set (ParamIndex::feedback, -4.0f);
    };

    ProcessorRig monoOut (kRate, 1, 1);
    ProcessorRig stereoOut (kRate, 1, 2);
    configure (monoOut);
    configure (stereoOut);

    const auto input = noise (1, 12000, 0.5f);
    auto mono = input;
    juce::AudioBuffer<float> stereo (2, input.getNumSamples());
    stereo.copyFrom (0, 0, input, 0, 0, input.getNumSamples());
    stereo.clear (1, 0, input.getNumSamples());

    monoOut.process (mono);
    stereoOut.process (stereo);

    int differing = 0;
    for (int k = 0; k < input.getNumSamples(); ++k)
    {
        ASSERT_EQ (mono.getSample (0, k), stereo.getSample (1, k)) << k;
        differing += stereo.getSample (0, k) != stereo.getSample (1, k) ? 1 : 0;
    }
    EXPECT_GT (differing, 1000) << "the two sides must differ for this check to mean anything";
}

TEST (SignalFlow, NonFiniteInputIsHeldOutOfTheLinesAndTheEffectRecovers)
{
    struct Case
    {
        const char* what;
        float bad;
    } const cases[] = {
        { "NaN", std::numeric_limits<float>::quiet_NaN() },
        { "+infinity", std::numeric_limits<float>::infinity() },
        { "-infinity", -std::numeric_limits<float>::infinity() },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig (kRate);
        setEchoes (rig, 40.0f, 40.0f);
        rig.set (ParamIndex::mix, 50.0f);
        rig.set (ParamIndex::feedback, -3.0f);
        rig.set (ParamIndex::reverse, 0.0f);

        auto before = noise (2, 4800, 0.5f, 3);
        rig.process (before);

        auto bad = noise (2, 512, 0.5f, 4);
        for (int k = 100; k < 110; ++k)
        {
            bad.setSample (0, k, c.bad);
            bad.setSample (1, k, c.bad);
        }
        rig.process (bad);

        EXPECT_TRUE (std::isfinite (rig.path().getFeedback1())) << c.what;
        EXPECT_TRUE (std::isfinite (rig.path().getFeedback2())) << c.what;

        // Two delay times later everything audible is finite and bounded again.
        auto after = noise (2, 48000, 0.5f, 5);
        rig.process (after);
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < after.getNumSamples(); ++k)
                ASSERT_TRUE (std::isfinite (after.getSample (ch, k)) &&
                             std::abs (after.getSample (ch, k)) < 4.0f)
                    << c.what << ", channel " << ch << ", sample " << k;
        EXPECT_GT (energyIn (after, 0, 0, after.getNumSamples()), 0.0) << c.what;
    }
}

TEST (SignalFlow, NoSubnormalReachesTheHostAndTheHostsFloatingPointModeIsKept)
{
    ProcessorRig rig (kRate);
    setEchoes (rig, 10.0f, 10.0f);
    rig.set (ParamIndex::mix, 50.0f);

    // Subnormal input, dry and through the lines: flushed while processing.
    juce::AudioBuffer<float> buffer (2, 4800);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < buffer.getNumSamples(); ++k)
            buffer.setSample (
                c, k, (k % 2 == 0 ? 1.0f : -1.0f) * std::numeric_limits<float>::denorm_min() * 1000.0f);
    rig.process (buffer);

    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < buffer.getNumSamples(); ++k)
            ASSERT_NE (std::fpclassify (buffer.getSample (c, k)), FP_SUBNORMAL) << c << ", " << k;

    // Outside processBlock the host's own arithmetic still has subnormals.
    volatile float small = std::numeric_limits<float>::min();
    volatile float half = 0.5f;
    EXPECT_EQ (std::fpclassify (small * half), FP_SUBNORMAL);
}
