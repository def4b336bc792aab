// One rendering job shared by the host tests and the reference renderer, so
// that "the processor run directly" and "the processor inside a format" get
// exactly the same input, parameter writes, play head and block size.
#pragma once

#include "ParameterWrites.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

namespace calvendrio_test
{
constexpr double renderSampleRate = 48000.0;
constexpr int renderBlockSize = 256;
constexpr int renderLength = 36000; // not a multiple of the block size: the last block is short
constexpr double renderTempo = 120.0;

struct Scenario
{
    const char* name;
    std::vector<ParameterWrite> writes; // in this order, before the first block
};

// Every knob away from its default, in dual routing with milliseconds; and
// the defaults themselves, which play synced to the host tempo.
inline std::vector<Scenario> renderScenarios()
{
    return {
        { "dual_unsynced",
          { std::begin (everyKnobMovedInDualRouting), std::end (everyKnobMovedInDualRouting) } },
        { "defaults_synced", {} },
    };
}

// Two different decaying tones with a little deterministic noise, then silence
// for the echoes.
inline float inputSample (int channel, int frame)
{
    constexpr int burstLength = 4800;
    if (frame >= burstLength)
        return 0.0f;

    uint32_t noise = (uint32_t) (frame * 2 + channel) * 1664525u + 1013904223u;
    noise ^= noise >> 13;
    const double envelope = std::exp (-3.0 * frame / burstLength);
    const double frequency = channel == 0 ? 440.0 : 660.0;
    const double tone = std::sin (2.0 * 3.141592653589793 * frequency * frame / renderSampleRate);
    const double hiss = ((double) (noise & 0xffff) / 32768.0 - 1.0) * 0.05;
    return (float) (0.5 * envelope * tone + hiss * envelope);
}

// A host transport that plays at a fixed tempo from the start.
class FixedTempoPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (renderTempo);
        info.setTimeSignature (TimeSignature{ 4, 4 });
        info.setIsPlaying (true);
        info.setTimeInSamples (position);
        info.setTimeInSeconds ((double) position / renderSampleRate);
        info.setPpqPosition ((double) position / renderSampleRate * renderTempo / 60.0);
        return info;
    }

    int64_t position = 0;
};

// Finds our parameter `index` in a processor; hosts may list parameters in
// another order than ours.
using ParameterLookup = std::function<juce::AudioProcessorParameter*(juce::AudioProcessor&, int)>;

inline juce::AudioProcessorParameter* parameterInOurOrder (juce::AudioProcessor& processor, int index)
{
    return processor.getParameters()[index];
}

inline void applyWrites (juce::AudioProcessor& processor, const Scenario& scenario,
                         const ParameterLookup& lookup = parameterInOurOrder)
{
    for (const auto& write : scenario.writes)
        if (auto* parameter = lookup (processor, write.index))
            parameter->setValue (write.value);
}

// Runs one block through `processor`: its input is `input` from frame `start`
// on, for as many frames as `block` holds; its output lands in `result` at
// `start`.
inline void processBlockAt (juce::AudioProcessor& processor, juce::AudioBuffer<float>& block, int start,
                            juce::AudioBuffer<float>& result, float (*input) (int, int) = inputSample)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (channel, i, input (channel, start + i));

    juce::MidiBuffer midi;
    processor.processBlock (block, midi);

    for (int channel = 0; channel < 2; ++channel)
        result.copyFrom (channel, start, block, channel, 0, block.getNumSamples());
}

// Renders the scenario in place through `processor`; returns the stereo result.
inline juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const Scenario& scenario,
                                        const ParameterLookup& lookup = parameterInOurOrder)
{
    FixedTempoPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (renderSampleRate, renderBlockSize);
    processor.prepareToPlay (renderSampleRate, renderBlockSize);
    applyWrites (processor, scenario, lookup);

    juce::AudioBuffer<float> result (2, renderLength);
    juce::AudioBuffer<float> block (2, renderBlockSize);
    juce::ScopedNoDenormals noDenormals;

    for (int start = 0; start < renderLength; start += renderBlockSize)
    {
        block.setSize (2, std::min (renderBlockSize, renderLength - start), false, false, true);
        playHead.position = start;
        processBlockAt (processor, block, start, result);
    }

    processor.releaseResources();
    processor.setPlayHead (nullptr);
    return result;
}
} // namespace calvendrio_test
