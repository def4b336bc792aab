/*
 * Checks that a bare processor constructs and reports its display name.
 */
#include "processor/Calvendrio2AudioProcessor.h"

#include <gtest/gtest.h>

TEST (ProcessorSpine, ReportsItsName)
{
    Calvendrio2AudioProcessor processor;
    EXPECT_EQ (processor.getName(), juce::String ("Calvendrio 2"));
}
