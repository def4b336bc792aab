/*
 * Runs a sound file through the processor block by block and writes the result as a WAV file.
 * renderFile checks the files and the format first, then sets the bus layout, attaches the play
 * head and prepares the processor, and only then opens the output. Each block is read, processed
 * in place and written, with silence once the input has run out. The play head is a local object,
 * so every return after it is attached must detach it first.
 */
#include "Render.h"

#include "processor/Calvendrio2AudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <memory>

namespace
{
constexpr int kOutputChannels = 2;
constexpr int kOutputBits = 32; // float: the echoes may sum above full scale

// A host that only knows its tempo.
class FixedTempo final : public juce::AudioPlayHead
{
public:
    explicit FixedTempo (double tempo)
        : bpm (tempo)
    {
    }

    // Reports tempo and a playing state only; the position fields stay unset.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }

private:
    double bpm;
};

RenderReport failed (std::string message)
{
    RenderReport report;
    report.error = std::move (message);
    return report;
}

juce::AudioProcessor::BusesLayout layoutFor (int inputChannels)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (inputChannels == 1 ? juce::AudioChannelSet::mono()
                                              : juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    return layout;
}
} // namespace

RenderReport renderFile (Calvendrio2AudioProcessor& processor, const RenderOptions& options,
                         const RenderProgress& progress)
{
    const juce::File inputFile (juce::File::getCurrentWorkingDirectory().getChildFile (options.inputPath));
    const juce::File outputFile (juce::File::getCurrentWorkingDirectory().getChildFile (options.outputPath));

    if (!inputFile.existsAsFile())
        return failed ("cannot find the input file " + options.inputPath);
    // This must come before the output is deleted below, or the input would be lost.
    if (inputFile == outputFile)
        return failed ("the output file must not be the input file");

    // Each format reads the stream in turn, so the content decides, not the
    // name: an Ogg Vorbis file named .oga or a WAV named .dat opens too.
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<juce::FileInputStream> (inputFile)));
    if (reader == nullptr)
        return failed ("cannot read " + options.inputPath + " as audio (" CALVENDRIO_INPUT_FORMATS ")");

    const int channels = static_cast<int> (reader->numChannels);
    const double rate = reader->sampleRate;
    if (channels < 1 || channels > 2)
        return failed (options.inputPath + " has " + std::to_string (channels) +
                       " channels; only mono and stereo files can be rendered");
    // Written as a negation so that a NaN rate is refused too.
    if (!(rate > 0.0))
        return failed (options.inputPath + " has no usable sample rate");

    // The layout has to be settled before prepareToPlay, which prepares the processor for the
    // buses it then has.
    if (!processor.setBusesLayout (layoutFor (channels)))
        return failed ("the processor refused the channel layout");

    FixedTempo playHead (options.bpm);
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (rate, options.blockSize);
    processor.prepareToPlay (rate, options.blockSize);

    // A FileOutputStream opens an existing file at its end, so an old output would be appended to
    // if it were not removed.
    outputFile.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (outputFile);
    if (!stream->openedOk())
    {
        processor.setPlayHead (nullptr);
        return failed ("cannot write the output file " + options.outputPath);
    }

    juce::WavAudioFormat wav;
    // createWriterFor takes over the stream only when it succeeds. Until then the unique_ptr keeps
    // it, so a null writer leaves the stream to be freed here.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), rate, kOutputChannels, kOutputBits, {}, 0));
    if (writer == nullptr)
    {
        processor.setPlayHead (nullptr);
        return failed ("cannot write a WAV file at " + std::to_string (rate) + " Hz");
    }
    stream.release(); // the writer owns it now

    const std::int64_t inputFrames = reader->lengthInSamples;
    // A tail of 2 seconds at 44100 Hz adds 88200 frames.
    const std::int64_t totalFrames =
        inputFrames + static_cast<std::int64_t> (std::llround (options.tailSeconds * rate));

    juce::AudioBuffer<float> buffer (kOutputChannels, options.blockSize);
    juce::MidiBuffer midi;
    RenderReport report;
    report.sampleRate = rate;
    report.inputChannels = channels;

    // With 1000 input frames, a tail of 500 and blocks of 512, the blocks are 512, 512 and 476
    // frames long, and they take 512, 488 and 0 frames from the input.
    for (std::int64_t position = 0; position < totalFrames; position += options.blockSize)
    {
        const int frames =
            static_cast<int> (std::min<std::int64_t> (options.blockSize, totalFrames - position));
        // The buffer still holds the last block's output; clearing it makes the frames past the
        // input silent.
        buffer.clear();

        // Past the end of the input the difference is negative, and the clamp turns it into 0.
        const auto fromInput =
            static_cast<int> (std::clamp<std::int64_t> (inputFrames - position, 0, frames));
        if (fromInput > 0 && !reader->read (&buffer, 0, fromInput, position, true, true))
        {
            processor.setPlayHead (nullptr);
            return failed ("cannot read " + options.inputPath + " beyond sample " +
                           std::to_string (position));
        }
        // JUCE copies a mono source into both channels when both are asked for, so the copy is
        // removed again.
        if (channels == 1)
            buffer.clear (1, 0, frames); // the second channel is the stereo output's only

        // Refers to the same samples without copying them, but with the length of this block, so
        // that a short last block is processed and written at its true length.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), kOutputChannels, frames);
        processor.processBlock (block, midi);

        if (!writer->writeFromAudioSampleBuffer (block, 0, frames))
        {
            processor.setPlayHead (nullptr);
            return failed ("cannot write the output file " + options.outputPath);
        }

        report.framesWritten += frames;
        // The loop body runs only when totalFrames is above 0, so the division has a divisor.
        if (progress)
            progress (static_cast<double> (report.framesWritten) / static_cast<double> (totalFrames),
                      static_cast<double> (totalFrames) / rate);
    }

    // Destroying the writer completes the WAV header and closes the file, so it happens before
    // success is reported.
    writer.reset();
    processor.setPlayHead (nullptr);
    report.ok = true;
    return report;
}
