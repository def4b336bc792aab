/*
 * Generates the test input sample by sample: fill() counts down the current stretch, has
 * chooseShape() draw a new one when it runs out, and writes the channels. The state carries over
 * between calls, so a stretch can span several blocks or end inside one.
 */
#include "SoakSignal.h"

#include "support/OutputBound.h"

#include <cmath>

SoakSignal::SoakSignal (juce::int64 seed)
    : random (seed)
{
}

void SoakSignal::chooseShape() noexcept
{
    shape = static_cast<Shape> (random.nextInt (4));
    // Full scale often: the clip and the bound matter most there.
    level = random.nextBool() ? testsupport::kInputPeak : testsupport::kInputPeak * random.nextFloat();
    // Uniform in octaves rather than in hertz: a draw of 0.5 gives about 632 Hz.
    frequencyHz = 20.0 * std::pow (1000.0, random.nextDouble()); // 20 Hz to 20 kHz
    samplesLeft = 1 + random.nextInt (96000);
}

void SoakSignal::fill (juce::AudioBuffer<float>& buffer, int numSamples, double sampleRate) noexcept
{
    for (int k = 0; k < numSamples; ++k)
    {
        // samplesLeft starts at 0, so the very first sample already draws a shape.
        if (--samplesLeft <= 0)
            chooseShape();

        phase += frequencyHz / sampleRate;
        phase -= std::floor (phase);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            float value = 0.0f;
            switch (shape)
            {
                case Shape::noise:
                    value = level * (2.0f * random.nextFloat() - 1.0f);
                    break;
                case Shape::sine:
                    // The second channel runs a quarter cycle ahead of the first.
                    value = level * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi *
                                                                  (phase + 0.25 * channel)));
                    break;
                case Shape::square:
                    // The channels have opposite signs: at phase 0.2 the first gets level, the
                    // second -level.
                    value = (phase < 0.5) == (channel == 0) ? level : -level;
                    break;
                case Shape::silence:
                    break;
            }
            buffer.setSample (channel, k, value);
        }
    }
}
