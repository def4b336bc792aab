// A project reopened in an LV2 host that is not JUCE's: the host writes values
// as patch:Set messages, saves the instance's state with lilv, and restores it
// into a fresh instance. The host cannot read values out of the plug-in's
// state; it must hear every one of them from the plug-in, and what it hears
// must be what was saved.
#include "BundleUnderTest.h"
#include "Lv2TestHost.h"
#include "ParameterWrites.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace calvendrio_lv2;
using calvendrio_test::everyKnobMovedInDualRouting;
using calvendrio_test::ParameterWrite;
using calvendrio_test::remainingSwitchesOn;

namespace
{
std::string property (int index)
{
    char name[16];
    std::snprintf (name, sizeof (name), "param%02d", index);
    return std::string (CALVENDRIO_LV2_URI) + ":" + name;
}

struct Project
{
    const char* name;
    const char* shortName;              // the test's name, and its saved state's in states-2.1.2/
    std::vector<ParameterWrite> writes; // in this order
};

std::vector<ParameterWrite> everyControlMoved()
{
    std::vector<ParameterWrite> writes (std::begin (everyKnobMovedInDualRouting),
                                        std::end (everyKnobMovedInDualRouting));
    writes.insert (writes.end(), std::begin (remainingSwitchesOn), std::end (remainingSwitchesOn));
    return writes;
}

const Project projects[] = {
    { "every control moved, dual routing", "Dual", everyControlMoved() },
    // Delay Time 2 written after Delay Time 1 in single routing keeps its own value.
    { "single routing with its own Delay Time 2",
      "SingleOwnDelayTime2",
      { { ParamIndex::tempoSync, 0.0f },
        { ParamIndex::delayTime1, 0.3f },
        { ParamIndex::delayTime2, 0.6f },
        { ParamIndex::width, 0.25f } } },
};

void PrintTo (const Project& project, std::ostream* stream)
{
    *stream << project.name;
}

PropertyWrites writesOf (const Project& project)
{
    PropertyWrites writes;
    for (const auto& [index, value] : project.writes)
        writes.emplace_back (property (index), value);
    return writes;
}

// The StateString literal inside a saved state: the plug-in's own chunk.
std::string pluginChunkIn (const std::string& turtle)
{
    const auto key = turtle.find ("StateString>");
    const auto open = key == std::string::npos ? key : turtle.find ('"', key);
    const auto close = open == std::string::npos ? open : turtle.find ('"', open + 1);
    return close == std::string::npos ? std::string() : turtle.substr (open + 1, close - open - 1);
}

std::string projectName (const ::testing::TestParamInfo<Project>& test)
{
    return test.param.shortName;
}

class Lv2HostState : public ::testing::TestWithParam<Project>
{
protected:
    Lv2World world{ bundleUnderTest() };
    const LilvPlugin* plugin = world.findPlugin (CALVENDRIO_LV2_URI);

    // The state a host saves after writing the project's values.
    std::string savedProject()
    {
        Lv2Instance original (world, plugin, 48000.0);
        EXPECT_TRUE (original.isValid());
        original.run (writesOf (GetParam()));
        original.run();
        return original.saveState (std::string (CALVENDRIO_LV2_URI) + "/project");
    }

    // A fresh instance given `saved` tells the host every value of the project.
    void expectAnnouncedAfterRestoring (const std::string& saved)
    {
        Lv2Instance reopened (world, plugin, 48000.0);
        ASSERT_TRUE (reopened.isValid());
        ASSERT_TRUE (reopened.restoreState (saved));
        reopened.run();

        const auto heard = reopened.announced();
        ASSERT_EQ (heard.size(), (size_t) ParamIndex::count) << "the host heard of only some values";
        for (int index = 0; index < ParamIndex::count; ++index)
        {
            SCOPED_TRACE (property (index));
            ASSERT_EQ (heard.count (property (index)), 1u);
            // Defaults are declared in the bundle with six digits only.
            EXPECT_NEAR (heard.at (property (index)), expectedValue (index), 1.0e-6f);
        }
    }

    float expectedValue (int index) const
    {
        for (const auto& [written, value] : GetParam().writes)
            if (written == index)
                return value;
        return world.declaredDefault (property (index)).value_or (-1.0f);
    }
};
} // namespace

TEST_P (Lv2HostState, FreshInstanceAnnouncesEverySavedValue)
{
    ASSERT_NE (plugin, nullptr) << "lilv finds no " << CALVENDRIO_LV2_URI << " in " << bundleUnderTest();
    const auto saved = savedProject();
    ASSERT_FALSE (pluginChunkIn (saved).empty()) << saved;
    expectAnnouncedAfterRestoring (saved);
}

// Version 2.1.2 named the parameters param0 to param17; its saved states (in
// states-2.1.2/, saved then by this test host) keep every value all the same.
TEST_P (Lv2HostState, StateSavedByVersion212RestoresEveryValue)
{
    ASSERT_NE (plugin, nullptr);
    std::ifstream file (std::string (CALVENDRIO_LV2_OLD_STATES) + "/" + GetParam().shortName + ".ttl");
    std::stringstream saved;
    saved << file.rdbuf();
    ASSERT_FALSE (pluginChunkIn (saved.str()).empty()) << "no saved state of 2.1.2";
    expectAnnouncedAfterRestoring (saved.str());
}

TEST_P (Lv2HostState, RestoredValuesSurviveTheHostsEcho)
{
    ASSERT_NE (plugin, nullptr);
    const auto saved = savedProject();

    Lv2Instance reopened (world, plugin, 48000.0);
    ASSERT_TRUE (reopened.isValid());
    ASSERT_TRUE (reopened.restoreState (saved));
    reopened.run();

    // Told once: later blocks carry no more news.
    const auto heard = reopened.announced();
    reopened.run();
    EXPECT_TRUE (reopened.announced().empty());

    // A host may write what it heard straight back, in any order; Mode before
    // the delay times must not bring the Single-mode link into play.
    PropertyWrites echo (heard.begin(), heard.end());
    reopened.run (echo);
    reopened.run();

    const auto savedAgain = reopened.saveState (std::string (CALVENDRIO_LV2_URI) + "/project");
    EXPECT_EQ (pluginChunkIn (savedAgain), pluginChunkIn (saved))
        << "the reopened project saves another state";
}

INSTANTIATE_TEST_SUITE_P (Projects, Lv2HostState, ::testing::ValuesIn (projects), projectName);
