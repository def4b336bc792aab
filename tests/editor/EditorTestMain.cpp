#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The editor needs JUCE's message manager and a display (the tests run on a
// virtual one), so JUCE is initialised once for the whole run.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
