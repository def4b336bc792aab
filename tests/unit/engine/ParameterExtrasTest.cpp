/*
 * Exercises the parameter manager's stepping, randomising and snapshots. A parameter has a real
 * value and a normalised one, and several tests check that the two still agree after a step or a
 * restore. createSnapshot records the current values of the listed parameters and returns a group
 * number; updateSnapshot records that group afresh, and restoreSnapshot writes it back through
 * setNormalizedValue. The plug-in's own parameters come from ParameterManager, and KindsManager
 * adds the other kinds.
 */
#include "ParamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace ParamIndex;

// Integers and divisions wrap at both ends, notes wrap only on the way up, and percent, decibels,
// milliseconds and plain numbers stop at their limits. A switch toggles whichever way it is
// stepped. A step that would overshoot lands on the limit, as 2.5 dB going to 3 and 199.5 going to
// 200 show.
TEST (ParameterStepping, RulesPerKind)
{
    struct Case
    {
        const char* why;
        bool plugin; // ParameterManager, else KindsManager
        int index;
        float start;
        bool up;
        float expected;
    };
    const Case cases[] = {
        { "a switch at 1 toggles to 0", true, loop, 1.0f, true, 0.0f },
        { "a switch at 0 toggles to 1", true, loop, 0.0f, true, 1.0f },
        { "a switch toggles down too", true, loop, 1.0f, false, 0.0f },
        { "percent adds one", true, mix, 50.0f, true, 51.0f },
        { "percent stops at its maximum", true, mix, 100.0f, true, 100.0f },
        { "percent stops at its minimum", true, mix, 0.0f, false, 0.0f },
        { "decibels stop at the top", true, outputLevel, 2.5f, true, 3.0f },
        { "time in ms stops at the top", true, delayTime1, 1000.0f, true, 1000.0f },
        { "integer wraps up to the minimum", false, KindsIndex::integer, 5.0f, true, -2.0f },
        { "integer wraps down to the maximum", false, KindsIndex::integer, -2.0f, false, 5.0f },
        { "integer steps inside the range", false, KindsIndex::integer, 0.0f, false, -1.0f },
        { "division wraps up", false, KindsIndex::division, 14.0f, true, 0.0f },
        { "division wraps down", false, KindsIndex::division, 0.0f, false, 14.0f },
        { "note wraps up", false, KindsIndex::note, 127.0f, true, 0.0f },
        { "note stops at the bottom going down", false, KindsIndex::note, 0.0f, false, 0.0f },
        { "plain stops at the top", false, KindsIndex::plain, 199.5f, true, 200.0f },
    };
    for (const auto& c : cases)
    {
        // Both managers are built anew for each case, so no value carries over from the one
        // before.
        ParameterManager plugin;
        KindsManager kinds;
        // The cast gives both arms of the conditional the base type. The two derived classes have
        // no common type otherwise, and this way the reference binds to the chosen manager itself,
        // not to a copy.
        vw_paramManager& manager = c.plugin ? static_cast<vw_paramManager&> (plugin) : kinds;
        manager.setRealValue (c.index, c.start);
        if (c.up)
            manager.stepUp (c.index);
        else
            manager.stepDown (c.index);
        EXPECT_EQ (c.expected, manager.getRealValue (c.index)) << c.why;
        EXPECT_EQ (manager.toNormalized (c.index, c.expected), manager.getNormalizedValue (c.index))
            << c.why << ": stepping keeps the normalised value in step";
    }
}

// A synced delay time has a division index as its real value, 0 to 15, and index / 15 as its
// normalised value. Unlike the division kind above, it stops at both ends instead of wrapping.
TEST (ParameterStepping, SyncedTimesStepThroughTheDivisions)
{
    ParameterManager manager;
    manager.setSynced (delayTime1, true);
    // With sync on, 1.0 selects the last division, index 15; unsynced it would be 1000 ms.
    manager.setNormalizedValue (delayTime1, 1.0f);
    ASSERT_EQ (15.0f, manager.getRealValue (delayTime1));
    manager.stepUp (delayTime1);
    EXPECT_EQ (15.0f, manager.getRealValue (delayTime1)) << "the last division, not 16";
    manager.stepDown (delayTime1);
    EXPECT_EQ (14.0f, manager.getRealValue (delayTime1));
    EXPECT_EQ (14.0f / 15.0f, manager.getNormalizedValue (delayTime1));

    manager.setNormalizedValue (delayTime1, 0.0f);
    manager.stepDown (delayTime1);
    EXPECT_EQ (0.0f, manager.getRealValue (delayTime1)) << "stops at 1/32";
}

TEST (ParameterRandomize, SwitchesGetExactlyZeroOrOne)
{
    ParameterManager manager;
    // A fixed seed makes the draws, and so the count of ones below, the same on each run.
    manager.seedRandom (1);
    int ones = 0;
    for (int i = 0; i < 200; ++i)
    {
        manager.randomize (loop);
        const float n = manager.getNormalizedValue (loop);
        ASSERT_TRUE (n == 0.0f || n == 1.0f) << n;
        ones += n == 1.0f ? 1 : 0;
    }
    // About 100 ones are expected in 200 draws; the limits of 50 and 150 leave wide room for
    // chance.
    EXPECT_GT (ones, 50) << "both values turn up";
    EXPECT_LT (ones, 150);

    KindsManager kinds;
    for (int i = 0; i < 50; ++i)
    {
        kinds.randomize (KindsIndex::bit);
        const float n = kinds.getNormalizedValue (KindsIndex::bit);
        ASSERT_TRUE (n == 0.0f || n == 1.0f) << "a 0..1 integer is a switch too: " << n;
    }
}

TEST (ParameterRandomize, ContinuousValuesCoverTheUnitRange)
{
    ParameterManager manager;
    manager.seedRandom (42);
    float lowest = 1.0f;
    float highest = 0.0f;
    int upperHalf = 0;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i)
    {
        manager.randomize (mix);
        const float n = manager.getNormalizedValue (mix);
        ASSERT_GE (n, 0.0f);
        ASSERT_LE (n, 1.0f);
        lowest = std::min (lowest, n);
        highest = std::max (highest, n);
        upperHalf += n > 0.5f ? 1 : 0;
    }
    // A generator topping out far above 32767 would pin every value to 1.
    EXPECT_LT (lowest, 0.01f);
    EXPECT_GT (highest, 0.99f);
    // The upper half should get about 1000 of the 2000 draws, and up to 200 either way is
    // accepted.
    EXPECT_NEAR (kDraws / 2, upperHalf, kDraws / 10);
}

TEST (ParameterRandomize, RespectsTheFlagAndLeavesRandAlone)
{
    ParameterManager manager;
    manager.setRandomizable (mix, false);
    EXPECT_FALSE (manager.isRandomizable (mix));

    // Seeding twice with 7 gives the first number of the sequence and then rewinds it. If
    // randomize drew from rand() in between, the later call would return a different number.
    std::srand (7);
    const int expectedFirst = std::rand();
    std::srand (7);
    for (int i = 0; i < 20; ++i)
    {
        manager.randomize (mix);
        // mix is locked, so width is randomised as well; otherwise the rand() check might pass
        // merely because no number was ever drawn.
        manager.randomize (width);
    }
    EXPECT_EQ (expectedFirst, std::rand()) << "the host's rand() sequence is untouched";
    // mix was never set in this test, so 0.5 is its default.
    EXPECT_EQ (0.5f, manager.getNormalizedValue (mix)) << "not randomisable, not changed";
    manager.randomize (200); // undefined: nothing happens
}

TEST (ParameterSnapshots, RestoreWritesBackWhatWasRecorded)
{
    ParameterManager manager;
    manager.setNormalizedValue (mix, 0.25f);
    manager.setNormalizedValue (delayTime1, 0.75f);
    // width has not been set yet, so the group records its default of 1.0, which the restore below
    // must bring back.
    const int group = manager.createSnapshot ({ mix, delayTime1, width });
    EXPECT_EQ (0, group);

    manager.setNormalizedValue (mix, 0.9f);
    manager.setNormalizedValue (delayTime1, 0.1f);
    manager.setNormalizedValue (width, 0.0f);
    manager.restoreSnapshot (group);
    EXPECT_EQ (0.25f, manager.getNormalizedValue (mix));
    EXPECT_EQ (0.75f, manager.getNormalizedValue (delayTime1));
    EXPECT_EQ (1.0f, manager.getNormalizedValue (width));
    // The range runs linearly from 4 to 1000 ms, so 0.75 gives 4 + 0.75 * 996 = 751.
    EXPECT_EQ (751.0f, manager.getRealValue (delayTime1)) << "the real value follows";
}

TEST (ParameterSnapshots, RestoreRunsInAscendingIndexOrder)
{
    // Records the order in which a restore writes.
    class Recording : public ParameterManager
    {
    public:
        // The restore writes through this virtual method, so overriding it is enough to see every
        // write in turn.
        void setNormalizedValue (int index, float value) override
        {
            order.push_back (index);
            ParameterManager::setNormalizedValue (index, value);
        }
        std::vector<int> order;
    };
    Recording manager;
    const int group = manager.createSnapshot ({ width, delayTime1, mix, inputDrive });
    // Drops whatever was recorded before, so that the list holds the writes of the restore alone.
    manager.order.clear();
    manager.restoreSnapshot (group);
    // The group was given as width, delayTime1, mix, inputDrive; the writes follow the parameter
    // indices, not that order.
    EXPECT_EQ ((std::vector<int>{ inputDrive, delayTime1, mix, width }), manager.order);
}

TEST (ParameterSnapshots, UpdateReplacesTheRecordedValues)
{
    ParameterManager manager;
    const int first = manager.createSnapshot ({ mix });
    manager.setNormalizedValue (feedback, 0.5f);
    const int second = manager.createSnapshot ({ feedback, mix });
    EXPECT_EQ (1, second);

    manager.setNormalizedValue (mix, 0.2f);
    // Recording again takes the current value of each member: mix goes from 0.5 to 0.2, while
    // feedback is still 0.5 and stays so.
    manager.updateSnapshot (second);
    manager.setNormalizedValue (mix, 0.8f);
    manager.setNormalizedValue (feedback, 0.0f);

    manager.restoreSnapshot (second);
    EXPECT_EQ (0.2f, manager.getNormalizedValue (mix)) << "the updated value";
    EXPECT_EQ (0.5f, manager.getNormalizedValue (feedback));
    // The first group was recorded while mix had its default of 0.5, and updating the second group
    // must not reach it even though both contain mix.
    manager.restoreSnapshot (first);
    EXPECT_EQ (0.5f, manager.getNormalizedValue (mix)) << "other groups keep theirs";
}

TEST (ParameterSnapshots, GroupNumbersNamingNoGroupDoNothing)
{
    ParameterManager manager;
    manager.setNormalizedValue (mix, 0.3f);
    // No group exists yet, so even 0 names none; the calls must return without touching anything.
    for (const int group : { -1, 0, 1, 1000 })
    {
        manager.updateSnapshot (group);
        manager.restoreSnapshot (group);
    }
    manager.createSnapshot ({ mix });
    manager.setNormalizedValue (mix, 0.6f);
    // Only group 0 exists now, so 1 is just past the end. Had it been taken for group 0, mix would
    // go back to 0.3.
    manager.restoreSnapshot (1);
    manager.updateSnapshot (-1);
    EXPECT_EQ (0.6f, manager.getNormalizedValue (mix));
}

TEST (ParameterSnapshots, MementoHoldsGroupsOfItsOwn)
{
    vw_paramManager::paramMemento memento;
    // A group is a list of pairs of parameter index and value, so a memento can be filled by hand
    // without a manager.
    memento.snapshotGroups.push_back ({ { 3, 0.5f } });
    EXPECT_EQ (1u, memento.snapshotGroups.size());
}
