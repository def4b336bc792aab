// The command-line renderer and the VST3 are the same processor: the same input,
// parameter writes, tempo and block size give the same floats from both.
#include "HostedFormats.h"
#include "PluginPaths.h"
#include "RenderScenario.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace calvendrio_test;

namespace
{
// Creates the folder on each call, so a write right after it cannot fail for want of a directory.
// Files from earlier runs stay in it.
juce::File scratch (const juce::String& name)
{
    const auto folder = juce::File (paths::scratchFolder).getChildFile ("renderer");
    folder.createDirectory();
    return folder.getChildFile (name);
}

// 32-bit float stereo WAV, written and read here by hand: the host test links
// no audio-file code of JUCE's, and the renderer reads and writes this layout.
void appendTag (juce::MemoryOutputStream& out, const char* tag)
{
    // Four characters exactly, without the terminating null: a shorter tag has to be padded, as
    // "fmt " is with its space.
    out.write (tag, 4);
}

bool writeInput (const juce::File& file)
{
    constexpr int channels = 2, bytesPerSample = 4;
    const auto dataSize = (juce::uint32) (renderLength * channels * bytesPerSample);

    juce::MemoryOutputStream out;
    // The RIFF size counts all that follows it: 4 bytes of "WAVE", 8 + 16 of the format chunk and
    // 8 of the data header make 36, then the samples.
    appendTag (out, "RIFF");
    out.writeInt ((int) (36 + dataSize));
    appendTag (out, "WAVE");
    appendTag (out, "fmt ");
    out.writeInt (16);
    out.writeShort (3); // IEEE float
    out.writeShort (channels);
    out.writeInt ((int) renderSampleRate);
    out.writeInt ((int) renderSampleRate * channels * bytesPerSample);
    out.writeShort (channels * bytesPerSample);
    out.writeShort (bytesPerSample * 8);
    appendTag (out, "data");
    out.writeInt ((int) dataSize);
    // Frames outside, channels inside: the samples are interleaved left, right, as readOutput
    // expects them.
    for (int i = 0; i < renderLength; ++i)
        for (int channel = 0; channel < channels; ++channel)
            out.writeFloat (inputSample (channel, i));

    return file.replaceWithData (out.getData(), out.getDataSize());
}

// The stereo float samples of the file's data chunk; empty if there is none.
juce::AudioBuffer<float> readOutput (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData (bytes) || bytes.getSize() < 12)
        return {};

    const auto* data = static_cast<const char*> (bytes.getData());
    // Walks the chunks from behind the 12-byte RIFF header, so chunks other than "data" may come
    // first. The condition keeps the 8-byte tag and size inside the file.
    for (size_t at = 12; at + 8 <= bytes.getSize();)
    {
        const auto size = (size_t) juce::ByteOrder::littleEndianInt (data + at + 4);
        // A data chunk that claims more bytes than the file holds is not read; the step below then
        // leaves the file and the result is empty.
        if (std::memcmp (data + at, "data", 4) == 0 && at + 8 + size <= bytes.getSize())
        {
            const int frames = (int) (size / (2 * sizeof (float)));
            juce::AudioBuffer<float> samples (2, frames);
            for (int i = 0; i < frames; ++i)
                for (int channel = 0; channel < 2; ++channel)
                {
                    float value;
                    // Copied bytewise because the chunk may start at an address not aligned for
                    // floats. Frame 3, right channel, is sample 7, 28 bytes into the data.
                    std::memcpy (&value, data + at + 8 + (size_t) (i * 2 + channel) * sizeof (float),
                                 sizeof (float));
                    samples.setSample (channel, i, value);
                }
            return samples;
        }
        // Chunks are padded to even length, and the pad byte is not in the size: a chunk of 5
        // bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

// Every write as the renderer's "--set INDEX=VALUE", with enough digits to
// give back the very same float.
juce::StringArray rendererArguments (const Scenario& scenario, const juce::File& input,
                                     const juce::File& output)
{
    juce::StringArray arguments{ juce::File (paths::renderer).getFullPathName(), input.getFullPathName(),
                                 output.getFullPathName() };
    // Keeps the order of the scenario's writes. Index 5 with 0.3f becomes "5=0.300000012".
    for (const auto& write : scenario.writes)
        arguments.addArray ({ "--set", juce::String (write.index) + "=" + juce::String (write.value, 9) });
    arguments.addArray ({ "--bpm", juce::String (renderTempo), "--block", juce::String (renderBlockSize) });
    return arguments;
}
} // namespace

TEST (HostedRenderer, GivesTheVst3sFloatsBitForBit)
{
    const auto input = scratch ("input.wav");
    ASSERT_TRUE (writeInput (input));

    for (const auto& scenario : renderScenarios())
    {
        SCOPED_TRACE (scenario.name);
        const auto output = scratch (juce::String (scenario.name) + ".wav");
        // A file left by an earlier run must not pass for this run's output if the renderer writes
        // none.
        output.deleteFile();

        juce::ChildProcess renderer;
        ASSERT_TRUE (renderer.start (rendererArguments (scenario, input, output)));
        // Read before waiting: a renderer that filled its output pipe with nobody reading would
        // never exit. The text is also the message if the exit code is not 0.
        const auto messages = renderer.readAllProcessOutput();
        ASSERT_TRUE (renderer.waitForProcessToFinish (60000));
        ASSERT_EQ (renderer.getExitCode(), 0u) << messages;

        const auto rendered = readOutput (output);
        // Both sizes are asserted before the comparison, which indexes by them; the empty buffer
        // of a failed read stops here with 0 channels.
        ASSERT_EQ (rendered.getNumChannels(), 2);
        ASSERT_EQ (rendered.getNumSamples(), renderLength);

        std::string error;
        // Entry 0 of the list is the VST3, which the lookup below must match. Each scenario gets a
        // new instance, so no echoes or values carry over from the one before.
        auto plugin = loadPlugin (hostedFormats()[0], error);
        ASSERT_NE (plugin, nullptr) << error;
        const auto hosted = render (*plugin, scenario,
                                    [] (juce::AudioProcessor& processor, int index)
                                    { return hostParameter (processor, FormatKind::vst3, index); });

        int differences = 0, firstDifference = -1;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < renderLength; ++i)
                if (rendered.getSample (channel, i) != hosted.getSample (channel, i))
                {
                    // The left channel is searched first: with differences at left 500 and right
                    // 10, the frame reported is 500.
                    if (firstDifference < 0)
                        firstDifference = i;
                    ++differences;
                }
        EXPECT_EQ (differences, 0) << "first difference at frame " << firstDifference;
    }
}
