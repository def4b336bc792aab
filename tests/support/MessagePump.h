#pragma once

#include <juce_events/juce_events.h>

// JUCE only offers runDispatchLoopUntil when modal loops are permitted, which
// the plug-in does not want. Tests that need timers and async messages
// delivered on the message thread run the same dispatch step JUCE itself uses.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace testsupport
{
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
} // namespace testsupport
