// The renderer's pieces: reading the command line, applying --set, and a
// render of a small file through the processor.

#include "Render.h"
#include "CommandLine.h"
#include "ParameterSetting.h"
#include "PresetChoice.h"

#include "processor/Calvendrio2AudioProcessor.h"
#include "RenderTestFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

using namespace render_test;

namespace
{
// The iterator pair picks the vector's range constructor, which turns each literal into a
// std::string. The two pointers cannot become strings themselves, so the braces do not make a list
// of two elements.
std::vector<std::string> words (std::initializer_list<const char*> list)
{
    return { list.begin(), list.end() };
}

// A click on the left at sample 0 and a quieter one on the right at 100.
juce::AudioBuffer<float> clicks (int channels, int frames)
{
    juce::AudioBuffer<float> audio (channels, frames);
    // A new AudioBuffer has undefined contents, so the silence around the clicks has to be
    // written.
    audio.clear();
    audio.setSample (0, 0, 0.5f);
    // A mono buffer keeps the left click alone. A stereo one must be longer than 100 frames; the
    // shortest used here has 480.
    if (channels > 1)
        audio.setSample (1, 100, 0.25f);
    return audio;
}

// The settings only travel along here; render() applies them. Tempo, block size and tail keep the
// defaults of RenderOptions until a test changes them.
RenderOptions optionsFor (const std::string& in, const std::string& out,
                          std::vector<std::string> settings = {})
{
    RenderOptions options;
    options.inputPath = in;
    options.outputPath = out;
    options.settings = std::move (settings);
    return options;
}

// Each call builds its own processor, so no echo or parameter value carries over from one render
// to the next. The settings go in, in order, before renderFile runs. A refused setting gives back
// a default report without applySetting's message. A preset in the options is not applied here.
RenderReport render (const RenderOptions& options)
{
    Calvendrio2AudioProcessor processor;
    for (const auto& setting : options.settings)
        if (!applySetting (processor, setting).ok)
            return {};
    return renderFile (processor, options);
}
} // namespace

TEST (RenderCommandLine, ReadsFilesAndOptions)
{
    // The first bare argument becomes the input and the second the output, wherever the options
    // stand between them.
    const auto result = readCommandLine (
        words ({ "in.wav", "--set", "Mix=30", "out.wav", "--set", "Delay Time 1=350", "--bpm", "96.5",
                 "--block", "64", "--tail", "2.5", "--preset", "Dub Hall" }));
    ASSERT_TRUE (result.options.has_value()) << result.error;
    const auto& o = *result.options;
    EXPECT_EQ (o.inputPath, "in.wav");
    EXPECT_EQ (o.outputPath, "out.wav");
    EXPECT_EQ (o.settings, words ({ "Mix=30", "Delay Time 1=350" })) << "in the order given";
    // 96.5 and 2.5 have exact binary forms, so the parsed doubles can be compared without a
    // tolerance.
    EXPECT_EQ (o.bpm, 96.5);
    EXPECT_EQ (o.blockSize, 64);
    EXPECT_EQ (o.tailSeconds, 2.5);
    EXPECT_EQ (o.preset, std::optional<std::string> ("Dub Hall"));

    // Two bare names leave every option at its default; tempo, block size and tail must agree with
    // the defaults that usageText() prints.
    const auto defaults = readCommandLine (words ({ "a.wav", "b.wav" }));
    ASSERT_TRUE (defaults.options.has_value());
    EXPECT_EQ (defaults.options->bpm, 120.0);
    EXPECT_EQ (defaults.options->blockSize, 512);
    EXPECT_EQ (defaults.options->tailSeconds, 0.0);
    EXPECT_FALSE (defaults.options->preset.has_value());
}

// Parsing stops at the first fault, so each case holds one. The numbers fail at different checks:
// "fast" is no number, 0 is a number outside the tempo range, 1.5 is inside the block range but
// not whole, and "-1" is taken as the value of --tail although it begins with a dash.
TEST (RenderCommandLine, RefusesMalformedArguments)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> arguments;
        const char* message;
    } const cases[] = {
        { "nothing", {}, "needs an input and an output file" },
        { "one file", words ({ "in.wav" }), "needs an input and an output file" },
        { "three files", words ({ "a.wav", "b.wav", "c.wav" }), "too many file names" },
        { "an option without its value", words ({ "a.wav", "b.wav", "--bpm" }), "--bpm needs a value" },
        { "an unknown option", words ({ "a.wav", "b.wav", "--speed", "2" }), "unknown option --speed" },
        { "--set without =", words ({ "a.wav", "b.wav", "--set", "Mix" }), "NAME_OR_INDEX=VALUE" },
        { "--set without a name", words ({ "a.wav", "b.wav", "--set", "=3" }), "NAME_OR_INDEX=VALUE" },
        { "tempo 0", words ({ "a.wav", "b.wav", "--bpm", "0" }), "--bpm needs a tempo" },
        { "tempo not a number", words ({ "a.wav", "b.wav", "--bpm", "fast" }), "--bpm needs a tempo" },
        { "block 0", words ({ "a.wav", "b.wav", "--block", "0" }), "--block needs a whole number" },
        { "block 1.5", words ({ "a.wav", "b.wav", "--block", "1.5" }), "--block needs a whole number" },
        { "negative tail", words ({ "a.wav", "b.wav", "--tail", "-1" }), "--tail needs seconds" },
    };

    for (const auto& c : cases)
    {
        const auto result = readCommandLine (c.arguments);
        EXPECT_FALSE (result.options.has_value()) << c.what;
        // The message is matched by a fragment, so its wording around the fragment may change
        // without breaking the test.
        EXPECT_NE (result.error.find (c.message), std::string::npos) << c.what << ": " << result.error;
    }
}

// By name, "Mix=30" must read back as 30; by index, "9=0.25" is a quarter of Mix's range of 0 to
// 100 and reads back as 25. Case, spaces around the equals sign and the hyphen of Ping-Pong make
// no difference to a name. The two cut frequencies may be off by 1 % of their value (4 at 400, 60
// at 6000), the switches not at all.
TEST (RenderSettings, ValuesByNameAreInTheParametersOwnUnit)
{
    struct Case
    {
        const char* setting;
        int index;
        float real;
        float tolerance;
    } const cases[] = {
        { "Mix=30", ParamIndex::mix, 30.0f, 1.0e-4f },
        { "mix = 30", ParamIndex::mix, 30.0f, 1.0e-4f },
        { "Feedback=-6", ParamIndex::feedback, -6.0f, 1.0e-4f },
        { "Input Drive=-12.5", ParamIndex::inputDrive, -12.5f, 1.0e-4f },
        { "Low Cut=400", ParamIndex::lowCut, 400.0f, 4.0f },
        { "Width=25", ParamIndex::width, 25.0f, 1.0e-4f },
        { "pingpong=on", ParamIndex::pingPong, 1.0f, 0.0f },
        { "Ping-Pong=1", ParamIndex::pingPong, 1.0f, 0.0f },
        { "Loop=off", ParamIndex::loop, 0.0f, 0.0f },
        { "Hi Cut=6000", ParamIndex::highCut, 6000.0f, 60.0f }, // the short name
        { "9=0.25", ParamIndex::mix, 25.0f, 1.0e-4f },          // by index: normalised
    };

    for (const auto& c : cases)
    {
        // A new processor for each case: "Mix=30" and "mix = 30" expect the same number, so on a
        // shared one the second could pass on what the first left behind.
        Calvendrio2AudioProcessor processor;
        const auto result = applySetting (processor, c.setting);
        ASSERT_TRUE (result.ok) << c.setting << ": " << result.error;
        EXPECT_NEAR (processor.getParameterManager().getRealValue (c.index), c.real, c.tolerance)
            << c.setting;
    }
}

// One processor goes through all the steps, and their order matters: the divisions need Tempo Sync
// on, and the plain number at the end turns it off.
TEST (RenderSettings, DelayTimesTakeDivisionsWhileSyncedAndMillisecondsTurnSyncOff)
{
    Calvendrio2AudioProcessor processor;
    const auto& manager = processor.getParameterManager();
    ASSERT_TRUE (manager.isSynced (ParamIndex::delayTime1)) << "Tempo Sync is on by default";

    auto result = applySetting (processor, "Delay Time 1=1/4");
    ASSERT_TRUE (result.ok) << result.error;
    // While synced, the process value counts in beats of a quarter note: 1/4 is 1.0, and the
    // dotted eighth below is 0.5 * 1.5 = 0.75. Both are exact in a float.
    EXPECT_EQ (manager.getProcessValue (ParamIndex::delayTime1), 1.0f) << "one beat";
    EXPECT_TRUE (result.note.empty());

    result = applySetting (processor, "Delay Time 1=1/8.");
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_EQ (manager.getProcessValue (ParamIndex::delayTime1), 0.75f);

    // A bare number means milliseconds, which a synced delay time cannot hold, so the setting
    // switches the sync off and says so in the note. The divisions above left the note empty.
    result = applySetting (processor, "Delay Time 1=350");
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_FALSE (manager.isSynced (ParamIndex::delayTime1));
    EXPECT_NEAR (manager.getRealValue (ParamIndex::delayTime1), 350.0f, 1.0e-3f);
    EXPECT_NEAR (manager.getRealValue (ParamIndex::delayTime2), 350.0f, 1.0e-3f) << "Single mode follows";
    EXPECT_NE (result.note.find ("Tempo Sync turned off"), std::string::npos);
}

// The cases sit close to the limits: 18 is the first index after the last one, 17, and Mix=-1 is
// just below its range. "9=1.5" shows that an index takes 0 to 1 even where the parameter's own
// unit runs to 100.
TEST (RenderSettings, RefusesUnknownParametersAndValuesOutOfRange)
{
    struct Case
    {
        const char* setting;
        const char* message;
    } const cases[] = {
        { "Sparkle=3", "unknown parameter \"Sparkle\"" },
        { "18=0.5", "unknown parameter index 18" },
        { "123=0.5", "unknown parameter index 123" },
        { "Mix=130", "Mix = 130 is out of range: 0 to 100" },
        { "Mix=-1", "out of range" },
        { "Feedback=3", "Feedback = 3 is out of range: -30 to 0" },
        { "Delay Time 1=1/3", "is synced to the tempo" },
        { "Mix=loud", "Mix needs a number" },
        { "Loop=2", "Loop is a switch" },
        { "9=1.5", "parameter 9 takes a normalised value from 0 to 1" },
        { "9=", "parameter 9 takes a normalised value" },
    };

    for (const auto& c : cases)
    {
        Calvendrio2AudioProcessor processor;
        // Taken before the setting and compared exactly afterwards: a refused value must not be
        // clamped and stored, as 130 would be if it became 100.
        const float mixBefore = processor.getParameter (ParamIndex::mix);
        const auto result = applySetting (processor, c.setting);
        EXPECT_FALSE (result.ok) << c.setting;
        EXPECT_NE (result.error.find (c.message), std::string::npos) << c.setting << ": " << result.error;
        EXPECT_EQ (processor.getParameter (ParamIndex::mix), mixBefore) << c.setting << " changed nothing";
    }

    Calvendrio2AudioProcessor processor;
    const auto unknown = applySetting (processor, "Sparkle=3");
    EXPECT_NE (unknown.error.find ("Delay Time 1"), std::string::npos) << "the message lists the names";
}

// Mix=0 leaves the dry signal alone, so the output must be the input followed by zeros. The tail
// is 0.25 s * 48000 = 12000 frames, which makes 16800 in all. With blocks of 100 samples, the
// right click at 100 is the first sample of the second block.
TEST (RenderFile, DryOnlyReproducesTheInputWithTheTailAfterIt)
{
    ScratchFolder scratch;
    writeWav (scratch.path ("in.wav"), clicks (2, 4800), 48000.0, 24);

    auto options = optionsFor (scratch.path ("in.wav"), scratch.path ("out.wav"), { "Mix=0" });
    options.tailSeconds = 0.25;
    options.blockSize = 100;
    const auto report = render (options);
    ASSERT_TRUE (report.ok) << report.error;
    EXPECT_EQ (report.framesWritten, 4800 + 12000);

    double rate = 0.0;
    const auto out = readWav (scratch.path ("out.wav"), &rate);
    EXPECT_EQ (rate, 48000.0);
    ASSERT_EQ (out.getNumChannels(), 2);
    ASSERT_EQ (out.getNumSamples(), 4800 + 12000);
    const auto in = clicks (2, 4800);
    // The comparison is exact because 0.5 and 0.25 are powers of two, which 24-bit samples hold
    // without rounding.
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < out.getNumSamples(); ++k)
            ASSERT_EQ (out.getSample (c, k), k < 4800 ? in.getSample (c, k) : 0.0f) << c << ", " << k;
}

TEST (RenderFile, EchoesFollowTheSettingsAndTwoRendersAreBitIdentical)
{
    ScratchFolder scratch;
    writeWav (scratch.path ("in.wav"), clicks (2, 2400), 48000.0, 16);

    // The division relies on Tempo Sync being on by default. Mix=100 takes the dry click out, so
    // the loudest sample found below is an echo and not the click at 0.
    const std::vector<std::string> settings = { "Delay Time 1=1/8", "Mix=100" };
    auto options = optionsFor (scratch.path ("in.wav"), scratch.path ("a.wav"), settings);
    options.bpm = 150.0; // an eighth is 200 ms
    // The input ends at frame 2400, before the first echo at 9600; without the tail there would be
    // no echo to find. 0.5 s adds 24000 frames.
    options.tailSeconds = 0.5;
    ASSERT_TRUE (render (options).ok);
    options.outputPath = scratch.path ("b.wav");
    ASSERT_TRUE (render (options).ok);

    // The whole files are compared, headers included, so nothing that changes from run to run may
    // enter either the samples or the header.
    juce::MemoryBlock a, b;
    ASSERT_TRUE (juce::File (scratch.path ("a.wav")).loadFileAsData (a));
    ASSERT_TRUE (juce::File (scratch.path ("b.wav")).loadFileAsData (b));
    EXPECT_EQ (a, b);

    const auto out = readWav (scratch.path ("a.wav"));
    // The strict comparison keeps the earliest of equally loud samples. At 48000 Hz, 200 ms are
    // 9600 samples, and the 6 allowed either way are 0.125 ms.
    int loudest = 0;
    for (int k = 0; k < out.getNumSamples(); ++k)
        if (std::abs (out.getSample (0, k)) > std::abs (out.getSample (0, loudest)))
            loudest = k;
    EXPECT_NEAR (loudest, 9600, 6) << "the first echo, 200 ms after the click";
}

// Mix=50 puts both the dry signal and the echoes into the output, so the exact comparison of the
// two channels covers both paths.
TEST (RenderFile, AMonoInputRendersToBothChannels)
{
    ScratchFolder scratch;
    writeWav (scratch.path ("in.wav"), clicks (1, 4410), 44100.0, 16);

    auto options = optionsFor (scratch.path ("in.wav"), scratch.path ("out.wav"), { "Mix=50" });
    options.tailSeconds = 1.0;
    const auto report = render (options);
    ASSERT_TRUE (report.ok) << report.error;
    EXPECT_EQ (report.inputChannels, 1);

    const auto out = readWav (scratch.path ("out.wav"));
    ASSERT_EQ (out.getNumChannels(), 2);
    for (int k = 0; k < out.getNumSamples(); ++k)
        ASSERT_EQ (out.getSample (0, k), out.getSample (1, k)) << k;
    // The search starts at 4410, where the input ends, so the dry click at 0 cannot satisfy it.
    // The tail of 1 s gives it 44100 frames.
    EXPECT_GT (out.getMagnitude (0, 4410, out.getNumSamples() - 4410), 0.0f) << "an echo in the tail";
}

TEST (RenderFile, ReportsFilesItCannotUse)
{
    // text.wav has the right extension but no audio in it, while four.wav is a proper WAV refused
    // for its channel count alone.
    ScratchFolder scratch;
    juce::File (scratch.path ("text.wav")).replaceWithText ("not audio");
    writeWav (scratch.path ("in.wav"), clicks (2, 480), 48000.0, 16);
    juce::AudioBuffer<float> four (4, 480);
    four.clear();
    writeWav (scratch.path ("four.wav"), four, 48000.0, 16);

    struct Case
    {
        const char* what;
        std::string in;
        std::string out;
        const char* message;
    } const cases[] = {
        { "a missing input", scratch.path ("missing.wav"), scratch.path ("o.wav"),
          "cannot find the input file" },
        { "an input that is not audio", scratch.path ("text.wav"), scratch.path ("o.wav"), "cannot read" },
        { "four channels", scratch.path ("four.wav"), scratch.path ("o.wav"), "only mono and stereo" },
        { "the output over the input", scratch.path ("in.wav"), scratch.path ("in.wav"),
          "must not be the input" },
        { "an output folder that does not exist", scratch.path ("in.wav"), scratch.path ("no/such/o.wav"),
          "cannot write" },
    };

    for (const auto& c : cases)
    {
        // No settings are passed, so a failed report comes from renderFile and not from the early
        // return in render().
        const auto report = render (optionsFor (c.in, c.out));
        EXPECT_FALSE (report.ok) << c.what;
        EXPECT_NE (report.error.find (c.message), std::string::npos) << c.what << ": " << report.error;
    }
}

// applyPreset returns an error text, empty on success. One factory preset must be found by its
// full name, without its number, without case and spaces, and by the number alone; each time the
// full name is what the processor reports.
TEST (RenderPresets, FactoryPresetsByNameOrNumberAndPresetFiles)
{
    // Quarter Pong turns Ping-Pong on and sets Mix to 38 %.
    for (const char* name : { "02 - Quarter Pong", "Quarter Pong", "quarterpong", "2" })
    {
        Calvendrio2AudioProcessor processor;
        ASSERT_EQ (applyPreset (processor, name), "") << name;
        EXPECT_EQ (processor.currentPresetName, juce::String ("02 - Quarter Pong")) << name;
        EXPECT_EQ (processor.getParameterManager().getRealValue (ParamIndex::pingPong), 1.0f) << name;
        EXPECT_NEAR (processor.getParameterManager().getRealValue (ParamIndex::mix), 38.0f, 1.0e-3f) << name;
    }

    ScratchFolder scratch;
    {
        // The source processor is gone before the file is loaded, so the value can reach the
        // second processor through the file alone. 0.125 is exact in a float and can be compared
        // without a tolerance.
        Calvendrio2AudioProcessor source;
        source.setParameter (ParamIndex::mix, 0.125f);
        ASSERT_TRUE (source.savePresetFile (juce::File (scratch.path ("mine.vwpreset"))));
    }
    Calvendrio2AudioProcessor processor;
    ASSERT_EQ (applyPreset (processor, scratch.path ("mine.vwpreset")), "");
    EXPECT_EQ (processor.getParameter (ParamIndex::mix), 0.125f);
}

// "Quarter Ping" is one letter away from a factory name, so a near match must not be accepted.
// notes.vwpreset exists and is well-formed XML, so it can be refused for its content only.
TEST (RenderPresets, RefusesUnknownNamesAndFilesThatAreNotPresets)
{
    ScratchFolder scratch;
    juce::File (scratch.path ("notes.vwpreset")).replaceWithText ("<Something/>");

    struct Case
    {
        const char* what;
        std::string preset;
        const char* message;
    } const cases[] = {
        { "an unknown name", "Quarter Ping", "unknown preset \"Quarter Ping\"" },
        { "a number past the bank", "10", "unknown preset" },
        { "a missing file", scratch.path ("missing.vwpreset"), "cannot find the preset file" },
        { "a file that is not a preset", scratch.path ("notes.vwpreset"), "is not a Calvendrio 2 preset" },
    };

    for (const auto& c : cases)
    {
        Calvendrio2AudioProcessor processor;
        const float mixBefore = processor.getParameter (ParamIndex::mix);
        const auto error = applyPreset (processor, c.preset);
        EXPECT_NE (error.find (c.message), std::string::npos) << c.what << ": " << error;
        // A refused preset must not leave part of itself behind; Mix stands for the parameters
        // here.
        EXPECT_EQ (processor.getParameter (ParamIndex::mix), mixBefore) << c.what;
    }

    Calvendrio2AudioProcessor processor;
    EXPECT_NE (applyPreset (processor, "Nope").find ("Two Eighths"), std::string::npos) << "lists the bank";
}
