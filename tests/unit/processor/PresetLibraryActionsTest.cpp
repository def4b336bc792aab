/*
 * Drives the library actions that save, delete, copy or paste: the fixture's dialog answer or
 * clipboard text goes in, the action runs, and the test reads back files, row names and the
 * processor's current preset name. That name links the steps, since saving sets it and both the
 * highlight and the permission to delete compare rows with it. Tests of user presets switch to the
 * user bank before they act, because the library opens on the factory bank.
 */
#include "PresetLibraryFixture.h"

#include <gtest/gtest.h>

using namespace PresetTest;

TEST_F (PresetLibraryTest, SaveAsAppliesTheNameRules)
{
    struct Case
    {
        const char* typed;
        const char* expectedName;
        const char* expectedFile;
    };
    // The typed extension is dropped and replaced. A name that is too long falls to 30 characters,
    // which is shorter than the 31 still accepted whole.
    const Case cases[] = {
        { "My Dub.vwpreset", "My Dub", "My Dub.vwpreset" },
        { "No Extension", "No Extension", "No Extension.vwpreset" },
        { "Typed.txt", "Typed", "Typed.vwpreset" },
        // 33 characters keep their first 30; 31 stay whole.
        { "ThirtyFive Characters Long Name X.vwpreset", "ThirtyFive Characters Long Nam",
          "ThirtyFive Characters Long Nam.vwpreset" },
        { "ThirtyFive Characters Long Name X", "ThirtyFive Characters Long Nam",
          "ThirtyFive Characters Long Nam.vwpreset" },
        { "Thirty-One Characters Name Here.vwpreset", "Thirty-One Characters Name Here",
          "Thirty-One Characters Name Here.vwpreset" },
    };

    for (const auto& c : cases)
    {
        dialogAnswer = folder / c.typed;
        userBank().saveAs();

        EXPECT_EQ (dialogFolder, folder.get());
        EXPECT_EQ (processor.currentPresetName, juce::String (c.expectedName)) << c.typed;
        EXPECT_TRUE ((folder / c.expectedFile).existsAsFile()) << c.typed;
        // The typed path may exist only where it is also the expected one: Typed.txt must not
        // appear, while for My Dub.vwpreset both names agree and the file is allowed.
        EXPECT_FALSE ((folder / c.typed).existsAsFile() && juce::String (c.typed) != c.expectedFile)
            << c.typed;
    }
}

TEST_F (PresetLibraryTest, NamesOfThirtyFiveAndThirtyOneCharacters)
{
    const auto thirtyFive = juce::String ("abcdefghijklmnopqrstuvwxyz123456789");
    // 26 letters and 9 digits make 35; the first 31 end in 12345 and the first 30 in 1234.
    const auto thirtyOne = thirtyFive.substring (0, 31);
    ASSERT_EQ (thirtyFive.length(), 35);

    const auto cut = PresetLibrary::saveTargetFor (folder / (thirtyFive + ".vwpreset"));
    EXPECT_EQ (cut.name, thirtyFive.substring (0, 30));
    EXPECT_EQ (cut.file, folder / (thirtyFive.substring (0, 30) + ".vwpreset"));

    const auto whole = PresetLibrary::saveTargetFor (folder / (thirtyOne + ".vwpreset"));
    EXPECT_EQ (whole.name, thirtyOne);
    EXPECT_EQ (whole.file, folder / (thirtyOne + ".vwpreset"));
}

TEST_F (PresetLibraryTest, SavedPresetIsListedAndHighlighted)
{
    writePreset ("Existing.vwpreset", "Existing");
    userBank();
    dialogAnswer = folder / "Fresh.vwpreset";
    library().saveAs();

    // rows() does not switch the bank again, so the new row has to come from the refresh made by
    // saveAs.
    EXPECT_EQ (rows(), juce::StringArray ({ "Existing", "Fresh" }));
    EXPECT_TRUE (library().rowShowsCurrentPreset (1));
    EXPECT_FALSE (library().rowShowsCurrentPreset (0));
}

TEST_F (PresetLibraryTest, CancelledSaveChangesNothing)
{
    userBank();
    processor.currentPresetName = "Unsaved";
    // An empty answer is how the dialog reports a cancel.
    dialogAnswer.reset();
    library().saveAs();

    EXPECT_EQ (processor.currentPresetName, juce::String ("Unsaved"));
    EXPECT_EQ (rows(), juce::StringArray ("No User Presets"));
}

TEST_F (PresetLibraryTest, FailedSaveKeepsTheListButTakesTheName)
{
    userBank();
    // The parent folder does not exist, so the write fails, but by then the name has been taken
    // from the chosen file.
    dialogAnswer = folder / "Missing Folder/Nowhere.vwpreset";
    library().saveAs();

    EXPECT_EQ (processor.currentPresetName, juce::String ("Nowhere"));
    EXPECT_EQ (rows(), juce::StringArray ("No User Presets"));
}

//==============================================================================
TEST_F (PresetLibraryTest, DeleteTakesTwoStepsAndOnlyForTheCurrentUserPreset)
{
    const auto keep = writePreset ("Keep.vwpreset", "Keep");
    const auto drop = writePreset ("Drop.vwpreset", "Drop");
    userBank();
    ASSERT_EQ (rows(), juce::StringArray ({ "Drop", "Keep" }));

    // Selecting a row is not enough to delete it: the row must also hold the current preset.
    library().selectedRow = 0;
    processor.currentPresetName = "Something Else";
    EXPECT_FALSE (library().canDeleteSelectedRow()) << "not the current preset";

    library().loadRow (0);
    EXPECT_TRUE (library().canDeleteSelectedRow());
    EXPECT_TRUE (drop.existsAsFile()) << "the first step deletes nothing";

    library().showFactoryBank();
    // Row and current name agree here just as they did for the user preset, so it is the bank that
    // forbids the delete.
    library().selectedRow = 0;
    processor.currentPresetName = "01 - Two Eighths";
    EXPECT_FALSE (library().canDeleteSelectedRow()) << "factory presets cannot be deleted";
    EXPECT_FALSE (library().deleteSelectedRow()) << "nor can user files be reached from the factory bank";
    EXPECT_TRUE (drop.existsAsFile());

    userBank().loadRow (0);
    ASSERT_TRUE (library().canDeleteSelectedRow());
    EXPECT_TRUE (library().deleteSelectedRow());
    EXPECT_FALSE (drop.exists());
    EXPECT_TRUE (keep.existsAsFile());
    EXPECT_EQ (rows(), juce::StringArray ("Keep"));
    EXPECT_EQ (processor.currentPresetName, juce::String ("Drop")) << "the name outlives the file";
}

TEST_F (PresetLibraryTest, ConfirmingWithoutAFileDeletesNothing)
{
    writePreset ("Only.vwpreset", "Only");
    userBank();
    // The folder holds one preset, so row 5 lies past the end of the list and has no file to
    // delete.
    library().selectedRow = 5;
    EXPECT_FALSE (library().deleteSelectedRow());
    EXPECT_TRUE ((folder / "Only.vwpreset").existsAsFile());
}

//==============================================================================
TEST_F (PresetLibraryTest, CopyPutsTheCurrentPresetOnTheClipboard)
{
    processor.currentPresetName = "Copied";
    processor.setParameter (ParamIndex::feedback, 0.3f);
    library().copy();

    EXPECT_EQ (clipboardContent, processor.getPresetText());
    EXPECT_EQ (library().clipboardText, clipboardContent);

    Calvendrio2AudioProcessor other;
    // This library can only read the clipboard and has its own processor, so the copied text is
    // the sole link between the two.
    PresetLibrary otherLibrary (other, folder.get(), {}, { {}, [this] { return clipboardContent; } });
    otherLibrary.paste();
    EXPECT_EQ (other.currentPresetName, juce::String ("Copied"));
    // The comparison is exact: 0.3f has to come back from the text as the same float.
    EXPECT_EQ (other.getParameter (ParamIndex::feedback), 0.3f);
    EXPECT_EQ (otherLibrary.clipboardText, clipboardContent);
}

TEST_F (PresetLibraryTest, PasteOfTextThatIsNoPresetChangesNothing)
{
    const char* const texts[] = { "", "some words", "<Root><9>0.1</9></Root>", "<Clv2PresetFile 9=\"0.1\"" };

    for (const auto* text : texts)
    {
        processor.currentPresetName = "Unchanged";
        const auto before = valuesOf (processor);
        clipboardContent = text;
        library().paste();

        EXPECT_EQ (library().clipboardText, juce::String (text));
        EXPECT_EQ (processor.currentPresetName, juce::String ("Unchanged")) << text;
        EXPECT_EQ (valuesOf (processor), before) << text;
    }
}

TEST_F (PresetLibraryTest, WorksWithoutSaveDialogOrClipboard)
{
    // The dialog and both clipboard functions are empty, so each action has to check for its
    // function before calling it. The name stays Default because saveAs gets no file to name the
    // preset after.
    PresetLibrary bare (processor, folder.get(), {}, {});
    bare.saveAs();
    bare.copy();
    bare.paste();
    EXPECT_EQ (processor.currentPresetName, juce::String ("Default"));
}
