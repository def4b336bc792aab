/*
 * Implements the checks that run on a processor after a fuzz input. Parameter values are read
 * through valuesOf, both for the range check and for comparing a processor with its restored copy.
 * The sound check prepares the processor itself, so callers need not do so first. Each check stops
 * at its first finding and returns it as text with the index or channel and the value.
 */
#include "ProcessorProbe.h"

#include "support/OutputBound.h"

#include <cmath>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace fuzztargets
{
namespace
{
// The rate a new processor already sizes its lines for, so preparing does
// not reallocate them for every input.
constexpr double kRate = 44100.0;
constexpr int kBlockSize = 256;
// Three blocks of 256 samples are 768 per channel, about 17 ms at 44.1 kHz.
constexpr int kBlocks = 3;

std::string describe (const char* what, int index, float value)
{
    return std::string (what) + " " + std::to_string (index) + ": " + std::to_string (value);
}
} // namespace

Values valuesOf (Calvendrio2AudioProcessor& processor)
{
    Values values{};
    for (int index = 0; index < Calvendrio2AudioProcessor::kNumParameters; ++index)
        values[(size_t) index] = processor.getParameter (index);
    return values;
}

std::string checkValuesInRange (Calvendrio2AudioProcessor& processor)
{
    const auto values = valuesOf (processor);
    for (int index = 0; index < Calvendrio2AudioProcessor::kNumParameters; ++index)
    {
        const auto value = values[(size_t) index];
        // Written as a negated range test so that NaN is caught: both comparisons are false for
        // it, whereas value < 0 || value > 1 would let it through.
        if (!(value >= 0.0f && value <= 1.0f))
            return describe ("normalised value outside [0, 1] at index", index, value);
    }
    return {};
}

std::string checkSound (Calvendrio2AudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (kRate, kBlockSize);
    processor.prepareToPlay (kRate, kBlockSize);

    // The fixed seed gives every run the same noise, so a finding can be reproduced from the input
    // alone.
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, kBlockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < kBlocks; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int k = 0; k < kBlockSize; ++k)
                buffer.setSample (channel, k, testsupport::kInputPeak * (2.0f * random.nextFloat() - 1.0f));

        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int k = 0; k < kBlockSize; ++k)
            {
                const auto y = buffer.getSample (channel, k);
                // The explicit finite test is needed because a NaN compares false with the bound
                // and would slip past it.
                if (!std::isfinite (y) || std::abs (y) > testsupport::kOutputBound)
                    return describe ("output out of bounds on channel", channel, y);
            }
    }

    processor.releaseResources();
    return {};
}

std::string checkStateRoundTrip (Calvendrio2AudioProcessor& processor)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    // One instance serves every check: a saved state names all eighteen
    // values, so whatever the last input left there is overwritten.
    static Calvendrio2AudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    const auto expected = valuesOf (processor);
    const auto actual = valuesOf (restored);
    for (int index = 0; index < Calvendrio2AudioProcessor::kNumParameters; ++index)
        if (actual[(size_t) index] != expected[(size_t) index])
            return describe ("saved state does not restore exactly at index", index, actual[(size_t) index]) +
                   " instead of " + std::to_string (expected[(size_t) index]);
    return {};
}

void deliverPendingMessages()
{
    // Passing true makes the call return false on an empty queue instead of waiting, which ends
    // the loop.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
} // namespace fuzztargets
