// The signal path on its own, without JUCE: the clip and the feedback shaper
// to the float operation, and the block-start take-up of the controls.

#include "processor/engine/SignalPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The shaper written out step by step, with the rounding of each step.
float referenceShape (float f, float s)
{
    const float s98 = (float) ((double) s * 0.98);
    if (f > 1.0f - s98)
        f = 1.0f - s98;
    if (f < s98 - 1.0f)
        f = s98 - 1.0f;
    const float c = s98 * s98 * s98 * 10.0f;
    const float g = (float) ((1.0 + (double) c) * (double) f);
    return (float) ((1.0 - 0.75 * (double) s) * (double) g);
}

// The same in single precision throughout: what the shaper must not be.
float allFloatShape (float f, float s)
{
    const float s98 = s * 0.98f;
    f = std::fmin (std::fmax (f, s98 - 1.0f), 1.0f - s98);
    return (1.0f - 0.75f * s) * ((1.0f + s98 * s98 * s98 * 10.0f) * f);
}

} // namespace

TEST (SignalPathClip, RaisesSmallSignalsFoldsBackAndLimitsTheResult)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        const char* what;
        float in;
        float out;
    } const cases[] = {
        { "silence", 0.0f, 0.0f },
        { "small signals rise by 1.5", 0.01f, 0.5f * 0.01f * (3.0f - 0.01f * 0.01f) },
        { "1 maps to 1", 1.0f, 1.0f },
        { "-1 maps to -1", -1.0f, -1.0f },
        { "1.5 enters as 0.5625", 1.5f, 0.5625f },
        { "-1.5 enters as -0.5625", -1.5f, -0.5625f },
        { "2 gives -1", 2.0f, -1.0f },
        { "2.5 enters as -1", 2.5f, -1.0f },
        { "-2.5 enters as 1", -2.5f, 1.0f },
        { "+infinity enters as -1", inf, -1.0f },
        { "-infinity enters as 1", -inf, 1.0f },
        { "NaN enters as silence", nan, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SignalPath::clip (c.in), c.out) << c.what;

    // Between 1 and the square root of 3 the curve folds back toward 0.
    EXPECT_LT (SignalPath::clip (1.6f), SignalPath::clip (1.4f));
    EXPECT_NEAR (SignalPath::clip (std::sqrt (3.0f)), 0.0f, 1.0e-6f);
}

TEST (SignalPathShape, KnownFigures)
{
    struct Case
    {
        const char* what;
        float feedback;
        float saturation;
        float expected;
        float tolerance;
    } const cases[] = {
        { "Saturation 0 passes small values", 0.3f, 0.0f, 0.3f, 0.0f },
        { "Saturation 0 limits to +1", 1.7f, 0.0f, 1.0f, 0.0f },
        { "Saturation 0 limits to -1", -9.0f, 0.0f, -1.0f, 0.0f },
        { "Saturation 100 % holds repeats to about 0.052", 1.0f, 1.0f, 0.0520596f, 1.0e-6f },
        { "and to about -0.052", -1.0f, 1.0f, -0.0520596f, 1.0e-6f },
        { "and lifts small feedback about 2.6 times", 0.001f, 1.0f, 0.00260298f, 1.0e-7f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (SignalPath::shape (c.feedback, c.saturation), c.expected, c.tolerance) << c.what;
}

TEST (SignalPathShape, MatchesTheStepwiseRoundingExactly)
{
    // The sum and products of step 3 and 4 are formed in double: a shaper
    // computed in float alone differs in the last bits for many inputs, which
    // this sweep must be able to see.
    int floatDiffers = 0;
    for (int si = 0; si <= 100; ++si)
    {
        const float s = (float) si * 0.01f;
        const SignalPath::FeedbackShaper shaper (s);

        for (int fi = -1200; fi <= 1200; ++fi)
        {
            const float f = (float) fi * 0.001f + 0.0001234f;
            const float expected = referenceShape (f, s);
            ASSERT_EQ (shaper (f), expected) << "s " << s << ", f " << f;
            ASSERT_EQ (SignalPath::shape (f, s), expected) << "s " << s << ", f " << f;
            floatDiffers += allFloatShape (f, s) != expected ? 1 : 0;
        }
    }
    EXPECT_GT (floatDiffers, 1000);
}

TEST (SignalPathControls, EachDelayTimeIsReadWithItsOwnSyncState)
{
    // A block may start between the switch of one delay time and the other's:
    // each is read as beats or milliseconds by its own flag.
    SignalPath path;
    SignalControls controls;
    controls.delayTime1 = { 502.0f, false };
    controls.delayTime2 = { 502.0f, false };
    controls.hostBpm = 120.0;
    path.beginBlock (controls);
    EXPECT_FLOAT_EQ (path.getDelayTime1(), 502.0f);

    controls.delayTime1 = { 0.75f, true };
    path.beginBlock (controls);
    EXPECT_FLOAT_EQ (path.getDelayTime1(), 375.0f) << "1/8 dotted at 120 BPM";
    EXPECT_FLOAT_EQ (path.getDelayTime2(), 502.0f);
}

TEST (SignalPathControls, LowCutIsRetunedAtTheBlockStartAndForANewRate)
{
    SignalPath path;
    SignalControls controls;
    path.applySampleRate (48000.0, controls.lowCutHz);
    path.beginBlock (controls);
    EXPECT_FLOAT_EQ (path.getLowCutHz(), 100.0f);

    controls.lowCutHz = 1500.0f;
    path.beginBlock (controls);
    EXPECT_NEAR (path.getLowCutHz(), 1500.0f, 0.01f);

    path.applySampleRate (96000.0, controls.lowCutHz);
    EXPECT_NEAR (path.getLowCutHz(), 1500.0f, 0.01f) << "kept across a rate change";
}

TEST (SignalPathControls, DependentGainsAreCombinedAtTheBlockStart)
{
    // Loop silences the feedback gain and gives it back at the current
    // Feedback; Output Level scales both Mix gains.
    SignalPath path;
    SignalControls controls;
    controls.loop = true;
    controls.feedbackDb = -6.0f;
    path.beginBlock (controls);
    EXPECT_EQ (path.getFeedbackGain(), 0.0f);
    controls.loop = false;
    path.beginBlock (controls);
    EXPECT_NEAR (path.getFeedbackGain(), 0.5011872f, 1.0e-5f);

    controls.outputLevelDb = -40.0f;
    controls.mixPercent = 100.0f;
    path.beginBlock (controls);
    EXPECT_NEAR (path.getWetGain(), 0.01f, 1.0e-7f);
    EXPECT_EQ (path.getDryGain(), 0.0f);
}

TEST (SignalPathProcess, InPlaceMonoInputFeedsBothLines)
{
    SignalPath path;
    SignalControls controls;
    controls.mixPercent = 0.0f;
    path.applySampleRate (48000.0, controls.lowCutHz);
    path.beginBlock (controls);

    std::vector<float> mono = { 0.1f, -0.2f, 0.3f, -0.4f };
    const auto input = mono;
    std::vector<float> right (mono.size(), 9.0f);
    path.process (mono.data(), mono.data(), mono.data(), right.data(), (int) mono.size());

    for (size_t k = 0; k < mono.size(); ++k)
    {
        EXPECT_EQ (mono[k], input[k]) << k;
        EXPECT_EQ (right[k], input[k]) << k;
    }
}
