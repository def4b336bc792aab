#pragma once

#include "processor/Calvendrio2AudioProcessor.h"

#include <array>
#include <string>

// Checks that any fuzz target which feeds a processor runs after the input:
// whatever arrived, the processor must be left whole. Each returns an empty
// text when all is well, or what is wrong.
namespace fuzztargets
{
using Values = std::array<float, Calvendrio2AudioProcessor::kNumParameters>;

Values valuesOf (Calvendrio2AudioProcessor& processor);

// Every value is a normalised value: inside [0, 1], never NaN.
std::string checkValuesInRange (Calvendrio2AudioProcessor& processor);

// A few blocks of noise come out finite and within what the gains allow.
std::string checkSound (Calvendrio2AudioProcessor& processor);

// The state it saves now restores into a fresh instance exactly.
std::string checkStateRoundTrip (Calvendrio2AudioProcessor& processor);

// Lets the message-thread work of the last input run (the host notifications
// that follow a linked parameter change), so none piles up over a long run.
void deliverPendingMessages();
} // namespace fuzztargets
