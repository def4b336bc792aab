#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The soak's input: stretches of noise, sines, full-scale square waves and
// silence, each channel its own, changing at random block starts. No sample
// ever exceeds testsupport::kInputPeak, the peak the output bound assumes.
class SoakSignal
{
public:
    explicit SoakSignal (juce::int64 seed);

    // Writes numSamples into both channels of the buffer. Audio thread; no
    // allocation.
    void fill (juce::AudioBuffer<float>& buffer, int numSamples, double sampleRate) noexcept;

private:
    enum class Shape
    {
        noise,
        sine,
        square,
        silence
    };

    void chooseShape() noexcept;

    juce::Random random;
    Shape shape = Shape::noise;
    float level = 0.5f;
    double frequencyHz = 440.0;
    double phase = 0.0;
    int samplesLeft = 0;
};
