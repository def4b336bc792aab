#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The processor and its presets use JUCE's message manager and string pools, so
// JUCE is initialised once for the whole test run.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
