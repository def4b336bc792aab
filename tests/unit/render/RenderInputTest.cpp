// The renderer knows an input file by its content, not by its name: a user's
// Ogg Vorbis files are often named .oga, and files get renamed.

#include "ParameterSetting.h"
#include "Render.h"
#include "RenderTestFiles.h"

#include "processor/Calvendrio2AudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace render_test;

namespace
{
constexpr double kRate = 44100.0;
constexpr int kFrames = 4410;

// A tone on the left and a quieter one an octave up on the right.
juce::AudioBuffer<float> tones()
{
    juce::AudioBuffer<float> audio (2, kFrames);
    for (int k = 0; k < kFrames; ++k)
    {
        const auto phase = 2.0 * juce::MathConstants<double>::pi * 440.0 * k / kRate;
        audio.setSample (0, k, (float) (0.5 * std::sin (phase)));
        audio.setSample (1, k, (float) (0.25 * std::sin (2.0 * phase)));
    }
    return audio;
}

struct InputCase
{
    const char* what;
    const char* fileName;
    std::function<std::unique_ptr<juce::AudioFormat>()> format;
    int bits;
    int qualityOption;
    float tolerance; // against the tone written
};

template <typename Format>
std::function<std::unique_ptr<juce::AudioFormat>()> make()
{
    return [] { return std::make_unique<Format>(); };
}
} // namespace

TEST (RenderInput, AnySupportedFileOpensWhateverItsName)
{
    const InputCase cases[] = {
        // Vorbis is lossy; the highest quality stays well within this.
        { "Ogg Vorbis named .oga, as Debian's system sounds are", "in.oga",
          make<juce::OggVorbisAudioFormat>(), 16, 9, 0.02f },
        { "WAV named .dat", "in.dat", make<juce::WavAudioFormat>(), 24, 0, 1.0e-6f },
        { "FLAC named .wav", "in.wav", make<juce::FlacAudioFormat>(), 24, 0, 1.0e-6f },
        { "AIFF named .ogg", "in.ogg", make<juce::AiffAudioFormat>(), 24, 0, 1.0e-6f },
        { "WAV without an extension", "in", make<juce::WavAudioFormat>(), 16, 0, 1.0e-4f },
    };

    const auto written = tones();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScratchFolder scratch;
        const auto format = c.format();
        writeAudio (*format, scratch.path (c.fileName), written, kRate, c.bits, c.qualityOption);

        Calvendrio2AudioProcessor processor;
        ASSERT_TRUE (applySetting (processor, "Mix=0").ok); // the dry signal: the file's own content
        RenderOptions options;
        options.inputPath = scratch.path (c.fileName);
        options.outputPath = scratch.path ("out.wav");
        const auto report = renderFile (processor, options);
        ASSERT_TRUE (report.ok) << report.error;
        EXPECT_EQ (report.inputChannels, 2);

        double rate = 0.0;
        const auto out = readWav (options.outputPath, &rate);
        EXPECT_EQ (rate, kRate);
        ASSERT_EQ (out.getNumChannels(), 2);
        ASSERT_EQ (out.getNumSamples(), kFrames);
        float worst = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int k = 0; k < kFrames; ++k)
                worst =
                    std::max (worst, std::abs (out.getSample (channel, k) - written.getSample (channel, k)));
        EXPECT_LE (worst, c.tolerance);
    }
}
