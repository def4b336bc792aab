#include "XErrorHandler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// Components, fonts and the desktop need JUCE's GUI side and a message thread;
// the tests run on this one, under Xvfb where a test opens a window.
int main (int argc, char** argv)
{
    ignoreXErrorsLikeAHost();
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
