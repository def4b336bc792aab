#include "HostedFormats.h"

#include <gtest/gtest.h>

// JUCE's hosting classes run on the message thread, which is this one.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest (&argc, argv);
    const calvendrio_test::HostFormatsLifetime formats;
    return RUN_ALL_TESTS();
}
