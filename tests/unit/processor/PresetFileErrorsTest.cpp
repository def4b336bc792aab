/*
 * Checks what the processor does when a preset file or text cannot be loaded or a save cannot be
 * written, and that a save over an existing file is complete. The failure tests take the parameter
 * values or the file text before the call and compare them with those after it. A failed file load
 * shows in currentPresetName, while a failed text load leaves that name as it was.
 */
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

using namespace PresetTest;

TEST (PresetFileErrors, FilesThatAreNoPresetsReportAnErrorAndChangeNothingElse)
{
    TemporaryFolder folder;
    struct Case
    {
        const char* what;
        juce::File file;
    };
    const Case cases[] = {
        { "missing file", folder / "Missing.vwpreset" },
        { "empty path", juce::File() },
        { "folder", folder.get() },
        { "empty file", writeText (folder / "Empty.vwpreset", {}) },
        { "not XML", writeText (folder / "Text.vwpreset", "just some words") },
        { "cut short", writeText (folder / "Short.vwpreset",
                                  "<?xml version=\"1.0\"?>\r\n<Clv2PresetFile presetName=\"x\" 0=\"0.") },
        { "another root",
          writeText (folder / "Other.vwpreset", presetText ("Other", uniformAttributes ("0.25"), "Root")) },
    };

    for (const auto& c : cases)
    {
        // A new processor for each case keeps the error name left by one failure from satisfying
        // the check of the next.
        Calvendrio2AudioProcessor processor;
        const auto before = valuesOf (processor);
        // Cleared by hand, so that a true value after the load can come only from the load itself.
        processor.editorNeedsRefresh = false;

        EXPECT_FALSE (processor.loadPresetFile (c.file)) << c.what;
        EXPECT_EQ (processor.currentPresetName, juce::String ("Error Loading Preset")) << c.what;
        EXPECT_EQ (valuesOf (processor), before) << c.what;
        EXPECT_FALSE (processor.editorNeedsRefresh.load()) << c.what;
    }
}

TEST (PresetFileErrors, TextThatIsNoPresetChangesNothing)
{
    const char* const texts[] = { "", "hello", "<Root><0>0.25</0></Root>", "<Clv2PresetFile 0=\"0.25\"",
                                  "<<<>>>" };

    for (const auto* text : texts)
    {
        Calvendrio2AudioProcessor processor;
        processor.currentPresetName = "Unchanged";
        const auto before = valuesOf (processor);

        EXPECT_FALSE (processor.loadPresetText (text)) << text;
        EXPECT_EQ (processor.currentPresetName, juce::String ("Unchanged")) << text;
        EXPECT_EQ (valuesOf (processor), before) << text;
    }
}

TEST (PresetFileErrors, FailedSaveLeavesTheExistingPresetAsItWas)
{
    TemporaryFolder folder;

    // The longest name the file system allows: the target can be written but no
    // temporary file with a longer name can be created beside it.
    const auto longName = juce::String::repeatedString ("n", 255 - 9);
    // The extension has 9 characters, so 246 letters plus 9 make exactly 255.
    const auto target = folder / (longName + ".vwpreset");
    writeText (target, presetText ("Precious", uniformAttributes ("0.25")));
    const auto original = fileText (target);
    // If the target could not be written, the comparison below would match one empty text with
    // another and prove nothing.
    ASSERT_TRUE (original.isNotEmpty());

    Calvendrio2AudioProcessor processor;
    EXPECT_FALSE (processor.savePresetFile (target));
    EXPECT_EQ (processor.currentPresetName, longName) << "the name changes before the write";
    EXPECT_EQ (fileText (target), original);
    EXPECT_EQ (folder.get().getNumberOfChildFiles (
                   juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
               1);
}

TEST (PresetFileErrors, SaveReplacesAnExistingPresetWhole)
{
    TemporaryFolder folder;
    // The old content is far longer than a preset. Writing over its start without cutting the rest
    // would leave the size at 5000 and miss the limit of 1000 below.
    const auto target = writeText (folder / "Replace Me.vwpreset", juce::String::repeatedString ("x", 5000));

    Calvendrio2AudioProcessor processor;
    ASSERT_TRUE (processor.savePresetFile (target));

    Calvendrio2AudioProcessor reader;
    ASSERT_TRUE (reader.loadPresetFile (target));
    EXPECT_EQ (reader.currentPresetName, juce::String ("Replace Me"));
    EXPECT_LT (target.getSize(), 1000) << "nothing of the longer old file is left";
    // Hidden files count here too, so no temporary file may stay behind.
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}
