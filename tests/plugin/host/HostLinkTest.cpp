// In single mode a host write of Delay Time 1 makes Delay Time 2 follow, and
// the host must be told: the plug-in notifies from its message thread after
// the write, since the wrappers drop a change notified during a host's write.
#include "HostedFormats.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace calvendrio_test;

namespace
{
class HostedLink : public ::testing::TestWithParam<HostedFormat>
{
};

struct ChangeWatcher : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float newValue) override
    {
        lastValue = newValue;
        ++changes;
    }
    void parameterGestureChanged (int, bool) override {}

    std::atomic<int> changes{ 0 };
    std::atomic<float> lastValue{ -1.0f };
};
} // namespace

TEST_P (HostedLink, HostHearsDelayTime2FollowDelayTime1InSingleMode)
{
    std::string error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;
    auto* mode = hostParameter (*plugin, GetParam().kind, 16);
    auto* delayTime1 = hostParameter (*plugin, GetParam().kind, 6);
    auto* delayTime2 = hostParameter (*plugin, GetParam().kind, 7);
    ASSERT_TRUE (mode != nullptr && delayTime1 != nullptr && delayTime2 != nullptr);
    ASSERT_LT (mode->getValue(), 0.5f) << "a fresh instance is in single mode";

    ChangeWatcher watcher;
    delayTime2->addListener (&watcher);

    plugin->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    constexpr float newTime = 0.25f;
    delayTime1->setValue (newTime);

    // Some formats hand the write over with the next block, and the answer comes
    // back with a later one: keep audio and messages flowing for a while.
    for (int round = 0; round < 200 && watcher.changes == 0; ++round)
    {
        block.clear();
        plugin->processBlock (block, midi);
        pumpMessages (10);
    }

    EXPECT_GT (watcher.changes.load(), 0) << "the host was not told that Delay Time 2 changed";
    EXPECT_NEAR (watcher.lastValue.load(), newTime, 1.0e-6f);
    EXPECT_NEAR (delayTime2->getValue(), newTime, 1.0e-6f);
    EXPECT_NEAR (delayTime1->getValue(), newTime, 1.0e-6f);

    delayTime2->removeListener (&watcher);
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedLink, ::testing::ValuesIn (hostedFormats()), printName);
