// Sound files for the renderer's tests: a scratch folder, writing a buffer in
// any of JUCE's formats and reading a rendered WAV back.
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace render_test
{
// A scratch folder, removed afterwards.
struct ScratchFolder
{
    // createTempFile only picks an unused name in the system's temporary folder; the directory
    // exists once createDirectory has run.
    ScratchFolder()
        : folder (juce::File::createTempFile ("calvendrio-render-test"))
    {
        folder.createDirectory();
    }
    ~ScratchFolder() { folder.deleteRecursively(); }

    // Builds the path without creating anything, so tests also use it for files meant to be
    // missing.
    std::string path (const char* name) const
    {
        return folder.getChildFile (name).getFullPathName().toStdString();
    }

    juce::File folder;
};

// A failed ASSERT leaves this function but not the test that called it, which goes on without a
// complete file. The writer is destroyed on return, which finishes the file, so it can be read
// straight afterwards.
inline void writeAudio (juce::AudioFormat& format, const std::string& path,
                        const juce::AudioBuffer<float>& audio, double rate, int bits, int qualityOption = 0)
{
    auto stream = std::make_unique<juce::FileOutputStream> (juce::File (path));
    ASSERT_TRUE (stream->openedOk());
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (
        stream.get(), rate, (unsigned) audio.getNumChannels(), bits, {}, qualityOption));
    ASSERT_NE (writer, nullptr) << format.getFormatName();
    // The writer owns the stream once it has been created. Releasing before the null check would
    // leak the stream on failure; not releasing would delete it twice.
    stream.release();
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
}

inline void writeWav (const std::string& path, const juce::AudioBuffer<float>& audio, double rate, int bits)
{
    juce::WavAudioFormat wav;
    writeAudio (wav, path, audio, rate, bits);
}

inline juce::AudioBuffer<float> readWav (const std::string& path, double* rate = nullptr)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::FileInputStream (juce::File (path)), true));
    // An unreadable file gives an empty buffer and leaves the rate untouched, so callers check the
    // channel or sample count first.
    if (reader == nullptr)
        return {};
    if (rate != nullptr)
        *rate = reader->sampleRate;
    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}
} // namespace render_test
