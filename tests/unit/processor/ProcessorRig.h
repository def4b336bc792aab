#pragma once

#include "processor/Calvendrio2AudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <optional>
#include <vector>

// A host as small as the sound tests need: a play head with a settable tempo,
// a bus layout, a sample rate, and block-wise processing in place.
namespace testing_rig
{
class FakePlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!delivers)
            return {};

        PositionInfo info;
        if (bpm.has_value())
            info.setBpm (*bpm);
        return info;
    }

    bool delivers = true;
    std::optional<double> bpm = 120.0;
};

inline juce::AudioProcessor::BusesLayout layoutOf (int inputs, int outputs)
{
    const auto set = [] (int channels)
    { return channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo(); };
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set (inputs));
    layout.outputBuses.add (set (outputs));
    return layout;
}

// One processor with its host. Values are set in the parameter's own unit
// (ms, Hz, dB, %, 0/1, or a division index while synced).
class ProcessorRig
{
public:
    explicit ProcessorRig (double sampleRate = 48000.0, int inputs = 2, int outputs = 2)
    {
        processor.setBusesLayout (layoutOf (inputs, outputs));
        processor.setPlayHead (&playHead);
        prepare (sampleRate);
    }

    ~ProcessorRig() { processor.setPlayHead (nullptr); }

    void prepare (double sampleRate, int maximumBlockSize = 4096)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
        processor.prepareToPlay (sampleRate, maximumBlockSize);
    }

    void set (int index, float realValue)
    {
        processor.setParameter (index, manager().toNormalized (index, realValue));
    }

    // A synced delay time by division index; the middle of the index's travel,
    // so rounding can never land on the neighbour.
    void setDivision (int index, int division)
    {
        processor.setParameter (index, (static_cast<float> (division) + 0.5f) / 15.0f);
    }

    // Free delay times for both lines, Dual mode, no sync.
    void setFreeTimes (float ms1, float ms2)
    {
        set (ParamIndex::tempoSync, 0.0f);
        set (ParamIndex::mode, 1.0f);
        set (ParamIndex::delayTime1, ms1);
        set (ParamIndex::delayTime2, ms2);
    }

    // Processes the buffer in place, in blocks of at most blockSize samples.
    void process (juce::AudioBuffer<float>& buffer, int blockSize = 512)
    {
        juce::MidiBuffer midi;
        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            const int n = std::min (blockSize, buffer.getNumSamples() - start);
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                            n);
            processor.processBlock (block, midi);
        }
    }

    // A block of no samples: the signal path takes up the controls and runs
    // its per-block steps, and nothing else happens.
    void startBlock()
    {
        juce::AudioBuffer<float> empty (processor.getTotalNumOutputChannels(), 0);
        juce::MidiBuffer midi;
        processor.processBlock (empty, midi);
    }

    // Runs silence through, so that the per-block steps run.
    void runSilence (int numSamples, int blockSize = 512)
    {
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), numSamples);
        buffer.clear();
        process (buffer, blockSize);
    }

    ParameterManager& manager() { return processor.getParameterManager(); }
    const SignalPath& path() const { return processor.getSignalPath(); }

    Calvendrio2AudioProcessor processor;
    FakePlayHead playHead;
};

// A stereo (or mono) buffer holding a single sample of 1 at `at`, in `channel`.
inline juce::AudioBuffer<float> impulse (int numChannels, int channel, int numSamples, int at = 0)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();
    buffer.setSample (channel, at, 1.0f);
    return buffer;
}

inline juce::AudioBuffer<float> sineBurst (int numChannels, int numSamples, float hz, double sampleRate,
                                           int burstLength, float amplitude)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();
    for (int c = 0; c < numChannels; ++c)
        for (int k = 0; k < std::min (burstLength, numSamples); ++k)
            buffer.setSample (
                c, k,
                amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * k / sampleRate));
    return buffer;
}

// A deterministic noise in -amplitude..amplitude.
inline juce::AudioBuffer<float> noise (int numChannels, int numSamples, float amplitude, int seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int c = 0; c < numChannels; ++c)
        for (int k = 0; k < numSamples; ++k)
            buffer.setSample (c, k, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

inline float peakIn (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    return buffer.getMagnitude (channel, start, std::min (length, buffer.getNumSamples() - start));
}

// Index of the largest magnitude in [start, start + length).
inline int peakPosition (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    int best = start;
    for (int k = start; k < std::min (start + length, buffer.getNumSamples()); ++k)
        if (std::abs (buffer.getSample (channel, k)) > std::abs (buffer.getSample (channel, best)))
            best = k;
    return best;
}

inline double energyIn (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    double sum = 0.0;
    for (int k = start; k < std::min (start + length, buffer.getNumSamples()); ++k)
        sum += (double) buffer.getSample (channel, k) * buffer.getSample (channel, k);
    return sum;
}

inline float decibels (double ratio)
{
    return (float) (20.0 * std::log10 (ratio));
}

// The distance the read head trails the write head, in samples.
inline double headDistance (const DelayLine& line)
{
    const double length = line.getLength();
    return std::fmod (line.getWritePos() - line.getReadPos() + length, length);
}
} // namespace testing_rig
