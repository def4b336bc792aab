/*
 * Drives a ParameterManager through its three linked views of one parameter: the normalised 0..1
 * value, the real value in its own unit, and the process value meant for the audio code. Most
 * tests write one view and read the others, so they pin the taper, the clamping and the table
 * defaults together. Tempo sync adds per-parameter state that decides whether a delay time's real
 * value means milliseconds or a division index. Each test builds its own manager, because writes
 * persist in it and would colour later expectations. The last test covers names that follow the
 * routing switch.
 */
#include "ParamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ParamIndex;

namespace
{
// Doubles as a marker: expectNear compares with EXPECT_EQ when it receives this value, and the
// tables use it wherever a result must match to the last bit.
constexpr float kExact = 0.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One row writes `normalized` and expects both other views. `real` is in the parameter's unit,
// while `process` may differ from it: 50 % becomes 0.5, and 3 dB becomes the gain 1.4125376.
struct MappingCase
{
    const char* why;
    int index;
    float normalized;
    float real;
    float process;
    float tolerance; // for the process value; 0 means bit-exact
};

// Keeps the exact and approximate checks in one call, so a table row picks the strictness by its
// tolerance alone.
void expectNear (float expected, float actual, float tolerance, const char* why)
{
    if (tolerance == kExact)
        EXPECT_EQ (expected, actual) << why;
    else
        EXPECT_NEAR (expected, actual, tolerance) << why;
}
} // namespace

TEST (ParameterMapping, PluginParametersAcrossTheirTravel)
{
    // Linear rows follow min + n * (max - min), so delay time at 0.5 is 4 + 0.5 * 996 = 502. Log
    // rows give sqrt(min * max) in the middle: sqrt(4000 * 8000) is about 5656.85. Decibel rows
    // become gains by 10^(dB / 20), except that the bottom gives 0. Unity for Input Drive sits at
    // 80/83, since its range runs 83 dB from -80 to +3.
    const MappingCase cases[] = {
        { "Delay time bottom is 4 ms", delayTime1, 0.0f, 4.0f, 4.0f, kExact },
        { "Delay time middle is exactly 502 ms", delayTime1, 0.5f, 502.0f, 502.0f, kExact },
        { "Delay time top is 1000 ms", delayTime1, 1.0f, 1000.0f, 1000.0f, kExact },
        { "Feedback bottom is silence, not -30 dB", feedback, 0.0f, -30.0f, 0.0f, kExact },
        { "Feedback one step up rises to -30 dB", feedback, 1.0f / 1023.0f, -29.970675f, 0.0317f, 1e-4f },
        { "Feedback top is unity gain", feedback, 1.0f, 0.0f, 1.0f, kExact },
        { "Output Level top is +3 dB, the table's last entry", outputLevel, 1.0f, 3.0f, 1.4125376f, kExact },
        { "Output Level at its default is unity", outputLevel, 40.0f / 43.0f, 0.0f, 1.0f, 1e-5f },
        { "Input Drive at its default is unity", inputDrive, 80.0f / 83.0f, 0.0f, 1.0f, 1e-5f },
        { "Input Drive bottom is silence", inputDrive, 0.0f, -80.0f, 0.0f, kExact },
        { "High Cut bottom is its minimum", highCut, 0.0f, 4000.0f, 4000.0f, kExact },
        { "High Cut middle is the geometric mean", highCut, 0.5f, 5656.85f, 5656.85f, 0.01f },
        { "High Cut top is its maximum", highCut, 1.0f, 8000.0f, 8000.0f, kExact },
        { "Low Cut bottom is its minimum", lowCut, 0.0f, 100.0f, 100.0f, kExact },
        { "Low Cut middle is the geometric mean", lowCut, 0.5f, 387.3f, 387.3f, 0.05f },
        { "Low Cut top is its maximum", lowCut, 1.0f, 1500.0f, 1500.0f, kExact },
        { "LFO Rate bottom is the float nearest 0.01", lfoRate, 0.0f, 0.01f, 0.01f, kExact },
        { "LFO Rate top is 5 Hz", lfoRate, 1.0f, 5.0f, 5.0f, kExact },
        { "Mix middle is 50 %, a fraction of 0.5", mix, 0.5f, 50.0f, 0.5f, kExact },
        { "Width top is the whole width", width, 1.0f, 100.0f, 1.0f, kExact },
        { "Saturation bottom is none", saturation, 0.0f, 0.0f, 0.0f, kExact },
        { "A switch at the middle is still off", loop, 0.5f, 0.0f, 0.0f, kExact },
        { "A switch just above the middle is on", reverse, 0.5000001f, 1.0f, 1.0f, kExact },
    };

    for (const auto& c : cases)
    {
        // A fresh manager per row keeps one row's write out of the next, which matters because
        // several rows use the same index.
        ParameterManager manager;
        manager.setNormalizedValue (c.index, c.normalized);
        // The normalised value must come back bit for bit, even for a switch: 0.5000001 is kept
        // although the real value snaps to 1.
        EXPECT_EQ (c.normalized, manager.getNormalizedValue (c.index)) << c.why;
        // The row's tolerance is scaled for the process value, so an inexact row checks the real
        // value against a fixed 0.05 instead. Feedback's 1e-4 suits a gain near 0.03, not a level
        // in dB.
        expectNear (c.real, manager.getRealValue (c.index), c.tolerance == kExact ? kExact : 0.05f, c.why);
        expectNear (c.process, manager.getProcessValue (c.index), c.tolerance, c.why);
    }
}

TEST (ParameterMapping, RealToNormalizedInverses)
{
    // toNormalized only converts; these calls pass a real value in and leave the stored parameters
    // out of it.
    ParameterManager manager;
    EXPECT_EQ (0.5f, manager.toNormalized (delayTime1, 502.0f)) << "502 ms is exactly the middle";
    // On a log taper the position is ln(1 / 0.01) / ln(5 / 0.01) = 4.60517 / 6.21461, or about
    // 0.74102.
    EXPECT_NEAR (0.7410234f, manager.toNormalized (lfoRate, 1.0f), 1e-6f) << "1 Hz on a 0.01..5 Hz log taper";
    EXPECT_EQ (0.0f, manager.toNormalized (lowCut, 50.0f)) << "below the range clamps to 0";
    EXPECT_EQ (1.0f, manager.toNormalized (mix, 400.0f)) << "above the range clamps to 1";
    // The logarithm of a negative ratio is NaN, which ordinary range comparisons let through, so
    // this case is separate from the plain below-range one above.
    EXPECT_EQ (0.0f, manager.toNormalized (lowCut, -5.0f)) << "log of a negative value reads as the bottom";
    // Mix is linear, so here the NaN comes straight from the argument rather than from a
    // logarithm.
    EXPECT_EQ (0.0f, manager.toNormalized (mix, kNaN)) << "NaN reads as the bottom";
}

TEST (ParameterMapping, DefinitionsHoldTheTableDefaults)
{
    ParameterManager manager;
    // An ASSERT, because the table below reads by index and its results would mean little if the
    // number of defined parameters were different.
    ASSERT_EQ (ParamIndex::count, manager.getNumParams());

    struct DefaultCase
    {
        int index;
        float real;
        float normalized;
        float tolerance;
    };
    // The normalised defaults follow from the real ones: Output Level at 0 dB is 40 of the 43 dB
    // between -40 and +3. Only the LFO rate needs a tolerance, as its position comes out of a
    // logarithm.
    const DefaultCase cases[] = {
        { inputDrive, 0.0f, 80.0f / 83.0f, kExact },
        { highCut, 4000.0f, 0.0f, kExact },
        { lowCut, 100.0f, 0.0f, kExact },
        { saturation, 0.0f, 0.0f, kExact },
        { lfoRate, 1.0f, 0.7410234f, 1e-6f },
        { lfoDepth, 0.0f, 0.0f, kExact },
        { delayTime1, 502.0f, 0.5f, kExact },
        { delayTime2, 502.0f, 0.5f, kExact },
        { feedback, -30.0f, 0.0f, kExact },
        { mix, 50.0f, 0.5f, kExact },
        { outputLevel, 0.0f, 40.0f / 43.0f, kExact },
        { x2Time, 0.0f, 0.0f, kExact },
        { tempoSync, 1.0f, 1.0f, kExact },
        { loop, 0.0f, 0.0f, kExact },
        { reverse, 0.0f, 0.0f, kExact },
        { pingPong, 0.0f, 0.0f, kExact },
        { mode, 0.0f, 0.0f, kExact },
        { width, 100.0f, 1.0f, kExact },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (manager.getLongName (c.index));
        EXPECT_EQ (c.real, manager.getRealValue (c.index));
        // A new manager must hold its defaults as current values, in both the real and the
        // normalised view.
        EXPECT_EQ (c.real, manager.getDefaultValue (c.index));
        expectNear (c.normalized, manager.getNormalizedValue (c.index), c.tolerance, "normalised default");
        EXPECT_EQ (manager.getNormalizedValue (c.index), manager.getDefaultNormalizedValue (c.index));
        EXPECT_TRUE (manager.isRandomizable (c.index));
    }
    // tempoSync defaults to 1 in the table above, yet the delay times start unsynced. The switch's
    // value and a parameter's sync state are separate, and setSynced changes the latter.
    EXPECT_FALSE (manager.isSynced (delayTime1)) << "delay times are defined unsynced";
    EXPECT_EQ (0, manager.getSyncFlag (delayTime2));
}

// Switching sync keeps the normalised value and derives the real value again under the new
// meaning, so a host sees no parameter movement when sync is toggled.
TEST (ParameterMapping, TempoSyncKeepsTheNormalizedValue)
{
    ParameterManager manager;
    manager.setSynced (delayTime1, true);
    EXPECT_TRUE (manager.isSynced (delayTime1));
    EXPECT_EQ (0.5f, manager.getNormalizedValue (delayTime1));
    // The sixteen divisions are numbered 0 to 15, and 0.5 * 15 = 7.5 lands on 7.
    EXPECT_EQ (7.0f, manager.getRealValue (delayTime1)) << "0.5 is division 7, 1/8.";
    EXPECT_EQ (0.75f, manager.getProcessValue (delayTime1)) << "a dotted eighth is 0.75 beats";
    // The way back is not symmetric: 0.5 selects division 7, but division 7 converts to 7/15,
    // about 0.467. Feeding the real value back through toNormalized would therefore shift the
    // stored 0.5.
    EXPECT_EQ (7.0f / 15.0f, manager.toNormalized (delayTime1, 7.0f)) << "division 7 is 7/15, not 0.5";
    EXPECT_EQ (0.5f, manager.getDefaultNormalizedValue (delayTime1)) << "what hosts see as default stays";

    manager.setNormalizedValue (delayTime1, 1.0f);
    EXPECT_EQ (15.0f, manager.getRealValue (delayTime1)) << "the top is the sixteenth entry";
    EXPECT_EQ (4.0f, manager.getProcessValue (delayTime1)) << "entry 15 repeats 1/1";
    manager.setNormalizedValue (delayTime1, 0.0f);
    EXPECT_EQ (0.125f, manager.getProcessValue (delayTime1)) << "the bottom is 1/32";

    // The middle is restored before sync goes off, since the milliseconds are derived from the
    // current normalised value and not remembered from before.
    manager.setNormalizedValue (delayTime1, 0.5f);
    manager.setSynced (delayTime1, false);
    EXPECT_EQ (502.0f, manager.getRealValue (delayTime1)) << "switching back restores the milliseconds";
    EXPECT_EQ (0.5f, manager.getNormalizedValue (delayTime1));
}

TEST (ParameterMapping, SyncOnlyAppliesToTimeAndRateKinds)
{
    ParameterManager manager;
    manager.setNormalizedValue (mix, 0.3f);
    // setSynced refuses a percent parameter outright, so even its raw flag stays 0. setSyncFlag
    // below makes no such check.
    manager.setSynced (mix, true);
    EXPECT_FALSE (manager.isSynced (mix));
    EXPECT_EQ (0, manager.getSyncFlag (mix));
    EXPECT_EQ (0.3f, manager.getNormalizedValue (mix));
    EXPECT_FLOAT_EQ (30.0f, manager.getRealValue (mix));

    // The raw flag is stored but means nothing for a percent parameter.
    manager.setSyncFlag (mix, 1);
    EXPECT_EQ (1, manager.getSyncFlag (mix));
    EXPECT_FALSE (manager.isSynced (mix));

    // On a time parameter setSyncFlag re-derives nothing.
    manager.setSyncFlag (delayTime1, 1);
    EXPECT_TRUE (manager.isSynced (delayTime1));
    // isSynced now says true while the real value is still 502 ms, which is no division index.
    // Code that wants flag and value to agree has to go through setSynced.
    EXPECT_EQ (502.0f, manager.getRealValue (delayTime1));
}

// The value and its sync state come out of one call, so a reader can tell whether the number
// counts milliseconds or beats without asking twice.
TEST (ParameterMapping, ProcessValueComesWithTheSyncItWasDerivedUnder)
{
    ParameterManager manager;
    // Starts as the opposite of the expected answer, so the check two lines on proves that the
    // call wrote it. The undefined index 99 likewise has to reset it from true to false.
    bool synced = true;
    EXPECT_EQ (502.0f, manager.getProcessValueWithSync (delayTime2, synced));
    EXPECT_FALSE (synced);
    manager.setSynced (delayTime2, true);
    EXPECT_EQ (0.75f, manager.getProcessValueWithSync (delayTime2, synced));
    EXPECT_TRUE (synced);
    EXPECT_EQ (0.0f, manager.getProcessValueWithSync (99, synced));
    EXPECT_FALSE (synced);
}

TEST (ParameterMapping, NormalizedWritesAreClampedIntoTheUnitRange)
{
    struct ClampCase
    {
        const char* why;
        float written;
        float stored;
    };
    // NaN needs its own rule because it fails both `< 0` and `> 1`. The last row makes sure that
    // clamping does not also flush tiny values to 0.
    const ClampCase cases[] = {
        { "NaN from a corrupt chunk", kNaN, 0.0f },
        { "below the range", -0.5f, 0.0f },
        { "above the range", 1.5f, 1.0f },
        { "positive infinity", kInf, 1.0f },
        { "negative infinity", -kInf, 0.0f },
        { "huge", 1e30f, 1.0f },
        { "inside the range stays exact", 0.7f, 0.7f },
        { "the smallest step stays", 1e-7f, 1e-7f },
    };
    for (const auto& c : cases)
    {
        ParameterManager manager;
        // Every parameter is walked because the tapers differ: a bad value could survive in a
        // logarithm, a decibel lookup or a switch and not in the others.
        for (int index = 0; index < ParamIndex::count; ++index)
        {
            manager.setNormalizedValue (index, c.written);
            EXPECT_EQ (c.stored, manager.getNormalizedValue (index)) << c.why << ", index " << index;
            EXPECT_FALSE (std::isnan (manager.getRealValue (index))) << c.why << ", index " << index;
            EXPECT_FALSE (std::isnan (manager.getProcessValue (index))) << c.why << ", index " << index;
        }
        // A clamped top still reads the table's last entry, not past it.
        if (c.stored == 1.0f)
        {
            EXPECT_EQ (1.4125376f, manager.getProcessValue (outputLevel)) << c.why;
        }
    }
}

TEST (ParameterMapping, RealWritesDeriveAClampedNormalizedValue)
{
    ParameterManager manager;
    manager.setRealValue (delayTime1, 5000.0f);
    // Real and normalised values may disagree after this write: (5000 - 4) / 996 is about 5.02,
    // stored as 1, while the real value stays 5000. Readers of the real value cannot assume it
    // lies within the range.
    EXPECT_EQ (5000.0f, manager.getRealValue (delayTime1)) << "the real value itself is not clamped";
    EXPECT_EQ (1.0f, manager.getNormalizedValue (delayTime1));

    manager.setRealValue (mix, kNaN);
    EXPECT_EQ (0.0f, manager.getNormalizedValue (mix)) << "NaN is taken as the bottom";
    // NaN is the exception to storing the real value as given; it is replaced by the bottom, here
    // 0 %.
    EXPECT_EQ (0.0f, manager.getRealValue (mix));
}

TEST (ParameterMapping, ProcessValueAtAnOffsetStoresNothing)
{
    ParameterManager manager;
    manager.setNormalizedValue (delayTime1, 0.5f);
    // The offset is added to the stored normalised value and the sum is clamped before the taper:
    // 0.5 + 0.5 = 1 gives 1000 ms, and 0.5 + 10 is held at 1 too.
    EXPECT_EQ (1000.0f, manager.getProcessValueAt (delayTime1, 0.5f));
    EXPECT_EQ (1000.0f, manager.getProcessValueAt (delayTime1, 10.0f)) << "clamped at the top";
    EXPECT_EQ (4.0f, manager.getProcessValueAt (delayTime1, -kInf)) << "clamped at the bottom";
    EXPECT_EQ (502.0f, manager.getProcessValueAt (delayTime1, kNaN)) << "a NaN offset is no offset";
    EXPECT_EQ (1.4125376f, manager.getProcessValueAt (outputLevel, 1e30f)) << "never past the table";
    EXPECT_EQ (0.0f, manager.getProcessValueAt (feedback, -1.0f)) << "dB bottom is silence";
    // The stored values must be unchanged after all the offsets above, so temporary modulation
    // leaves the parameter itself alone.
    EXPECT_EQ (0.5f, manager.getNormalizedValue (delayTime1));
    EXPECT_EQ (502.0f, manager.getRealValue (delayTime1));
}

TEST (ParameterMapping, UndefinedIndicesReadZeroAndIgnoreWrites)
{
    ParameterManager manager;
    // The indices sit just below zero, just past the defined parameters, at kMaxParams and far
    // beyond it. The cast gives the braced list a single element type.
    for (const int index : { -1, static_cast<int> (ParamIndex::count), vw_paramManager::kMaxParams, 1000000 })
    {
        SCOPED_TRACE (index);
        // All writes come before the reads, so a write that slipped into a slot would show up as a
        // non-zero answer below.
        manager.setNormalizedValue (index, 0.7f);
        manager.setRealValue (index, 3.0f);
        manager.setSynced (index, true);
        manager.setSyncFlag (index, 1);
        manager.setRandomizable (index, true);
        EXPECT_EQ (0.0f, manager.getNormalizedValue (index));
        EXPECT_EQ (0.0f, manager.getRealValue (index));
        EXPECT_EQ (0.0f, manager.getProcessValue (index));
        EXPECT_EQ (0.0f, manager.getProcessValueAt (index, 0.5f));
        EXPECT_EQ (0.0f, manager.getDefaultValue (index));
        EXPECT_EQ (0.0f, manager.getMinValue (index));
        EXPECT_EQ (0.0f, manager.getMaxValue (index));
        EXPECT_EQ (0.0f, manager.toNormalized (index, 3.0f));
        EXPECT_EQ (0.0f, manager.toRealValue (index, 0.5f));
        EXPECT_EQ (0.0f, manager.toProcessValue (index, 3.0f));
        EXPECT_EQ (0, manager.getSyncFlag (index));
        EXPECT_EQ (0, manager.getKind (index));
        EXPECT_FALSE (manager.isSynced (index));
        EXPECT_FALSE (manager.isRandomizable (index));
        EXPECT_EQ ("", manager.getLongName (index));
        EXPECT_EQ (nullptr, manager.getTaper (index));
    }
    EXPECT_EQ (ParamIndex::count, manager.getNumParams()) << "writes never define a slot";
}

TEST (ParameterMapping, HostValueIsTheNormalizedValue)
{
    ParameterManager manager;
    // 0.25 tells the two views apart: the real value here would be 253 ms, so a host value of 0.25
    // can only be the normalised one.
    manager.setNormalizedValue (delayTime1, 0.25f);
    EXPECT_FALSE (manager.hostUsesRealValues (delayTime1));
    EXPECT_EQ (0.25f, manager.getHostValue (delayTime1));
}

// getLongName answers for the two delay times according to the current value of `mode`; other
// names, such as Feedback, come straight from the definition.
TEST (ParameterNames, DelayTimesAreNamedAfterTheRouting)
{
    ParameterManager manager;
    EXPECT_EQ ("Delay Time", manager.getLongName (delayTime1)) << "single routing at start";
    EXPECT_EQ ("--", manager.getLongName (delayTime2)) << "the second time only follows";
    EXPECT_EQ ("Feedback", manager.getLongName (feedback));

    manager.setNormalizedValue (mode, 1.0f);
    EXPECT_EQ ("Delay Time 1", manager.getLongName (delayTime1));
    EXPECT_EQ ("Delay Time 2", manager.getLongName (delayTime2));

    // The routing uses the same strict threshold as the switches, so exactly 0.5 counts as off and
    // the single-routing name returns.
    manager.setNormalizedValue (mode, 0.5f);
    EXPECT_EQ ("Delay Time", manager.getLongName (delayTime1)) << "0.5 is still single routing";
}
