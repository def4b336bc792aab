/*
 * Checks a 1024-entry table that turns a control position from 0 to 1 into a value along a chosen
 * curve. Building fills the entries from a shape and two numbers; a lookup then scales the
 * position by 1023 and blends the two entries around it. The tests cover the curves, their ends,
 * the blend, positions out of range and an unknown shape, and finally a parameter manager that
 * reads through such a table.
 */
#include "params/TaperTable.h"

#include "ParamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct ShapeCase
{
    const char* why;
    int shape;
    // What a and b mean depends on the shape: the two end values for exponential, limits in dB for
    // decibels, and for the log curve b is the top.
    float a;
    float b;
    float bottom; // lookup at 0 (entry 0)
    float middle; // lookup at 0.5, between entries 511 and 512
    float top;    // lookup at 1 (entry 1023)
    float tolerance;
};
} // namespace

TEST (TaperTable, EveryShapeAtBothEndsAndTheMiddle)
{
    // Position 0.5 falls at 511.5, so the middle is the mean of two entries, and the tolerance
    // covers its small distance from the true curve. Worked middles: sqrt (100 * 1500) = 387.2983
    // for exponential, -15 dB = 0.1778 for decibels, 1 - 6.02 / 60 = 0.8997 for the fader.
    const ShapeCase cases[] = {
        { "exponential: the geometric mean in the middle", taperTable::exponential, 100.0f, 1500.0f, 100.0f,
          387.2983f, 1500.0f, 0.01f },
        { "decibels: silence, then -30..0 dB", taperTable::decibels, -30.0f, 0.0f, 0.0f, 0.1778f, 1.0f,
          1e-4f },
        { "log curve: 0 to b", taperTable::logCurve, 0.0f, 2.0f, 0.0f, 2.0f * (std::log10 (0.55f) + 1.0f),
          2.0f, 1e-4f },
        { "log curve: b of 0 counts as 1", taperTable::logCurve, 0.0f, 0.0f, 0.0f, std::log10 (0.55f) + 1.0f,
          1.0f, 1e-4f },
        { "pan left: equal power", taperTable::panLeft, 0.0f, 0.0f, 1.0f, 0.70710678f, 0.0f, 1e-6f },
        { "pan right: equal power", taperTable::panRight, 0.0f, 0.0f, 0.0f, 0.70710678f, 1.0f, 1e-6f },
        { "dB fader over 60 dB", taperTable::dbFader, 6.0f, 10.0f, 0.0f,
          1.0f + 20.0f * std::log10 (0.5f) / 60.0f, 1.0f, 1e-4f },
        { "dB fader: a zero range reads silence, not NaN", taperTable::dbFader, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f,
          0.0f },
        { "bipolar sine", taperTable::sineBipolar, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 1e-6f },
        { "quarter sine", taperTable::sineQuarter, 0.0f, 0.0f, 0.0f, 0.70710678f, 1.0f, 1e-6f },
        { "quarter cosine", taperTable::cosineQuarter, 0.0f, 0.0f, 1.0f, 0.70710678f, 0.0f, 1e-6f },
        { "squared sine", taperTable::sineSquared, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1e-6f },
    };
    for (const auto& c : cases)
    {
        taperTable table;
        table.build (c.shape, c.a, c.b);
        EXPECT_NEAR (c.bottom, table.lookup (0.0f), c.tolerance) << c.why;
        EXPECT_NEAR (c.middle, table.lookup (0.5f), c.tolerance) << c.why;
        EXPECT_NEAR (c.top, table.lookup (1.0f), c.tolerance) << c.why;
        // At position 1 the index is 1023 with a fraction of 0, and the blend still names entry
        // 1024 as its right-hand neighbour.
        EXPECT_EQ (table.entry (1023), table.entry (1024)) << c.why << ": the guard entry repeats the top";
        EXPECT_FALSE (std::isnan (table.lookup (0.3f))) << c.why;
    }
}

TEST (TaperTable, ExactEnds)
{
    taperTable exponential;
    exponential.build (taperTable::exponential, 0.01f, 5.0f);
    EXPECT_EQ (0.01f, exponential.entry (0)) << "entry 0 is a";
    EXPECT_EQ (5.0f, exponential.entry (1023)) << "entry 1023 is b, computed in double";
    EXPECT_EQ (5.0f, exponential.lookup (1.0f));

    taperTable decibels;
    decibels.build (taperTable::decibels, -40.0f, 3.0f);
    EXPECT_EQ (0.0f, decibels.entry (0)) << "the bottom is silence";
    EXPECT_EQ (1.4125376f, decibels.entry (1023)) << "+3 dB";
    // The 43 dB from -40 to +3 are spread over 1023 steps, so entry 1 lies at about -39.96 dB.
    EXPECT_FLOAT_EQ (static_cast<float> (std::pow (10.0, (-40.0 + 43.0 / 1023.0) / 20.0)), decibels.entry (1))
        << "one step up is on the dB line, not at -40 dB";
}

TEST (TaperTable, LookupBlendsNeighboursInDouble)
{
    taperTable table;
    table.build (taperTable::exponential, 100.0f, 1500.0f);
    const double x = 1023.0 * static_cast<double> (0.3f);
    // 1023 * 0.3 is about 306.9, so entries 306 and 307 are mixed roughly 0.1 to 0.9. The
    // comparison is exact, so the steps here must stay in double.
    const int i = static_cast<int> (x);
    const double f = x - i;
    const auto expected = static_cast<float> ((1.0 - f) * table.entry (i) + f * table.entry (i + 1));
    EXPECT_EQ (expected, table.lookup (0.3f));
}

TEST (TaperTable, PositionsOutsideTheRangeReadTheEnds)
{
    taperTable table;
    table.build (taperTable::exponential, 100.0f, 1500.0f);
    EXPECT_EQ (100.0f, table.lookup (-3.0f));
    // Converting NaN or infinity to int is undefined in C++, so such positions must be caught
    // before an index is formed.
    EXPECT_EQ (100.0f, table.lookup (std::numeric_limits<float>::quiet_NaN())) << "NaN reads the bottom";
    EXPECT_EQ (100.0f, table.lookup (-std::numeric_limits<float>::infinity()));
    EXPECT_EQ (1500.0f, table.lookup (1.0000001f));
    EXPECT_EQ (1500.0f, table.lookup (std::numeric_limits<float>::infinity()));
    EXPECT_EQ (1500.0f, table.entry (5000)) << "entry reads are held inside the table too";
}

TEST (TaperTable, UnknownShapeLeavesTheEntries)
{
    taperTable table;
    EXPECT_EQ (0.0f, table.lookup (0.7f)) << "a new table is zero-filled";
    table.build (taperTable::sineQuarter, 0.0f, 0.0f);
    // Position 0.7 on the quarter sine is the sine of 63 degrees, about 0.891, so a table wiped by
    // the unknown shape would show.
    const float before = table.lookup (0.7f);
    table.build (999, 1.0f, 2.0f);
    EXPECT_EQ (before, table.lookup (0.7f));
    EXPECT_EQ (1024, table.count());
}

TEST (TaperTable, ManagerUsesTheTableOfAnotherShape)
{
    // A general component: a subclass may give a tapered parameter another curve.
    KindsManager kinds;
    kinds.buildTaper (KindsIndex::normalisedRate, taperTable::sineSquared, 0.0f, 0.0f);
    kinds.setNormalizedValue (KindsIndex::normalisedRate, 0.5f);
    // The squared sine of 45 degrees is 0.5.
    EXPECT_NEAR (0.5f, kinds.getProcessValue (KindsIndex::normalisedRate), 1e-6f);
}
