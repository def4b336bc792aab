#include "PresetTestSupport.h"

#include "presets/PresetLibrary.h"

#include <gtest/gtest.h>

using namespace PresetTest;

namespace
{
// A library on a temporary folder, with a save dialog that answers with a
// prepared file and a clipboard of its own.
class PresetLibraryTest : public ::testing::Test
{
protected:
    PresetLibrary& library()
    {
        if (model == nullptr)
        {
            auto dialog = [this] (const juce::File& initialFolder, PresetPlatform::FileChosen onChosen)
            {
                dialogFolder = initialFolder;
                onChosen (dialogAnswer);
            };
            PresetPlatform::Clipboard clipboard{ [this] (const juce::String& text)
                                                 { clipboardContent = text; },
                                                 [this] { return clipboardContent; } };
            model = std::make_unique<PresetLibrary> (processor, folder.get(), dialog, clipboard);
            model->onChange = [this] { ++changes; };
        }
        return *model;
    }

    PresetLibrary& userBank()
    {
        library().showUserBank();
        return library();
    }

    juce::File writePreset (const juce::String& fileName, const juce::String& presetName,
                            const juce::String& valueText = "0.25")
    {
        return writeText (folder / fileName, presetText (presetName, uniformAttributes (valueText)));
    }

    juce::StringArray rows() { return library().presetNames; }

    TemporaryFolder folder;
    Calvendrio2AudioProcessor processor;
    std::unique_ptr<PresetLibrary> model;
    std::optional<juce::File> dialogAnswer;
    juce::File dialogFolder;
    juce::String clipboardContent;
    int changes = 0;
};
} // namespace

//==============================================================================
TEST_F (PresetLibraryTest, OpensOnTheFactoryBankAndListsItInOrder)
{
    EXPECT_TRUE (library().isFactoryBankShown());
    EXPECT_EQ (rows(),
               juce::StringArray ({ "01 - Two Eighths", "02 - Quarter Pong", "03 - Automagic Dub",
                                    "04 - Dig My Hats", "05 - Intergalatic Planetary", "06 - Dark And Long",
                                    "07 - Dope Dual Dots", "08 - Two Oh One", "09 - Slow Burn Chorus" }));
}

TEST_F (PresetLibraryTest, BankChoiceLivesOnTheProcessor)
{
    userBank();
    EXPECT_FALSE (processor.factoryBankShown);
    EXPECT_EQ (rows(), juce::StringArray ("No User Presets"));

    // A browser opened later starts on the bank last shown.
    PresetLibrary later (processor, folder.get(), {}, {});
    EXPECT_FALSE (later.isFactoryBankShown());
    EXPECT_EQ (later.presetNames, juce::StringArray ("No User Presets"));

    library().showFactoryBank();
    EXPECT_TRUE (processor.factoryBankShown);
    EXPECT_EQ (rows().size(), 9);
    EXPECT_GT (changes, 0) << "the browser hears of every new list";
}

TEST_F (PresetLibraryTest, CreatesAMissingUserFolderWithItsParents)
{
    const auto nested = folder / "a/b/Velderwerk/Clv2/Presets/User";
    PresetLibrary nestedLibrary (processor, nested, {}, {});
    EXPECT_TRUE (nested.isDirectory());
}

TEST_F (PresetLibraryTest, UserFolderOnLinuxIsTheUsersConfigurationFolder)
{
    const juce::File home ("/home/someone");
    struct Case
    {
        const char* xdgConfigHome;
        const char* expected;
    };
    const Case cases[] = {
        { "", "/home/someone/.config/Velderwerk/Clv2/Presets/User" },
        { "/srv/config", "/srv/config/Velderwerk/Clv2/Presets/User" },
        { "relative/config", "/home/someone/.config/Velderwerk/Clv2/Presets/User" }, // ignored, as XDG says
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetPlatform::linuxUserPresetFolder (c.xdgConfigHome, home).getFullPathName(),
                   juce::String (c.expected))
            << c.xdgConfigHome;

#if JUCE_LINUX
    EXPECT_FALSE (PresetPlatform::userPresetFolder().getFullPathName().startsWith ("/opt"));
    EXPECT_TRUE (
        PresetPlatform::userPresetFolder().getFullPathName().endsWith ("/Velderwerk/Clv2/Presets/User"));
#endif
}

//==============================================================================
TEST_F (PresetLibraryTest, EmptyOrMissingFolderShowsOnePlaceholderRowThatFailsToLoad)
{
    for (const bool removeFolder : { false, true })
    {
        userBank();
        if (removeFolder)
            folder.get().deleteRecursively();
        library().refreshPresetList();

        EXPECT_EQ (rows(), juce::StringArray ("No User Presets"));
        EXPECT_TRUE (library().presetFiles.isEmpty());

        const auto before = valuesOf (processor);
        library().loadRow (0);
        EXPECT_EQ (processor.currentPresetName, juce::String ("Error Loading Preset"));
        EXPECT_EQ (valuesOf (processor), before);
        EXPECT_FALSE (library().canDeleteSelectedRow());
    }
}

TEST_F (PresetLibraryTest, FolderWithoutPresetFilesListsNoRows)
{
    (folder / "Sub Folder").createDirectory();
    (folder / "Not A Preset.vwpreset").createDirectory();
    userBank();
    EXPECT_TRUE (rows().isEmpty()) << "only subfolders";

    writeText (folder / "notes.txt", "hello");
    writeText (folder / "Preset.xml", presetText ("Wrong Extension", uniformAttributes ("0.25")));
    library().refreshPresetList();
    EXPECT_TRUE (rows().isEmpty()) << "only other files";
}

TEST_F (PresetLibraryTest, ListsStoredNamesInFileNameOrderIgnoringCase)
{
    writePreset ("Alpha.vwpreset", "Zulu");
    writePreset ("beta.vwpreset", "Bravo");
    writePreset ("Charlie.VWPRESET", "Charlie");
    writePreset ("delta.vwpreset", "Alpha");
    writeText (folder / "Echo.txt", "not listed");
    writeText (folder / ".hidden.vwpreset", presetText ("Hidden", uniformAttributes ("0.25")));

    EXPECT_EQ (userBank().presetNames, juce::StringArray ({ "Zulu", "Bravo", "Charlie", "Alpha" }));
    ASSERT_EQ (library().presetFiles.size(), 4);
    EXPECT_EQ (library().presetFiles[0].getFileName(), juce::String ("Alpha.vwpreset"));
    EXPECT_EQ (library().presetFiles[3].getFileName(), juce::String ("delta.vwpreset"));
}

TEST_F (PresetLibraryTest, TwoFilesWithOneNameAreBothListedAndBothHighlighted)
{
    writePreset ("First.vwpreset", "Twin", "0.25");
    writePreset ("Second.vwpreset", "Twin", "0.75");
    userBank();
    EXPECT_EQ (rows(), juce::StringArray ({ "Twin", "Twin" }));

    library().loadRow (1);
    EXPECT_EQ (processor.getParameter (ParamIndex::feedback), 0.75f);
    EXPECT_TRUE (library().rowShowsCurrentPreset (0));
    EXPECT_TRUE (library().rowShowsCurrentPreset (1));
}

TEST_F (PresetLibraryTest, HighlightNeedsTheExactName)
{
    writePreset ("A.vwpreset", "Dub Echo");
    userBank().loadRow (0);
    EXPECT_TRUE (library().rowShowsCurrentPreset (0));

    processor.currentPresetName = "dub echo";
    EXPECT_FALSE (library().rowShowsCurrentPreset (0));
    EXPECT_FALSE (library().rowShowsCurrentPreset (-1));
    EXPECT_FALSE (library().rowShowsCurrentPreset (1));
}

TEST_F (PresetLibraryTest, FilesThatAreNoPresetsAreListedAndFailWhenClicked)
{
    writeText (folder / "Broken.vwpreset", "<Clv2PresetFile presetName=\"Broken\" 0=\"0.5");
    writeText (folder / "Other Root.vwpreset", "<Bank presetName=\"Looks Fine\"/>");
    writeText (folder / "Unnamed Root.vwpreset", "<Bank/>");
    userBank();

    // A file that is no XML at all goes by its file name, so that it can be found.
    EXPECT_EQ (rows(), juce::StringArray ({ "Broken.vwpreset", "Looks Fine", "" }));

    for (int row = 0; row < 3; ++row)
    {
        processor.currentPresetName = "Before";
        const auto before = valuesOf (processor);
        library().loadRow (row);
        EXPECT_EQ (processor.currentPresetName, juce::String ("Error Loading Preset")) << row;
        EXPECT_EQ (valuesOf (processor), before) << row;
    }
}

TEST_F (PresetLibraryTest, BrokenFileCanBeDeletedAfterItFailedToLoad)
{
    writePreset ("A Preset.vwpreset", "A Preset");
    const auto broken = writeText (folder / "Broken.vwpreset", "\x01\x02 not xml");
    userBank();

    library().loadRow (1);
    ASSERT_EQ (processor.currentPresetName, juce::String ("Error Loading Preset"));
    ASSERT_TRUE (library().canDeleteSelectedRow());
    EXPECT_TRUE (library().deleteSelectedRow());
    EXPECT_FALSE (broken.exists());
    EXPECT_EQ (rows(), juce::StringArray ("A Preset"));
}

TEST_F (PresetLibraryTest, LoadingAUserRowAppliesItsFile)
{
    writePreset ("Slow.vwpreset", "Slow Tape", "0.75");
    userBank();
    const auto changesBefore = changes;
    library().loadRow (0);

    EXPECT_EQ (processor.currentPresetName, juce::String ("Slow Tape"));
    EXPECT_EQ (processor.getParameter (ParamIndex::feedback), 0.75f);
    EXPECT_EQ (library().selectedRow, 0);
    EXPECT_GT (changes, changesBefore);
}

TEST_F (PresetLibraryTest, LoadingAFactoryRowAppliesThatPreset)
{
    library().loadRow (4);
    EXPECT_EQ (processor.currentPresetName, juce::String ("05 - Intergalatic Planetary"));
    EXPECT_TRUE (library().rowShowsCurrentPreset (4));

    processor.currentPresetName = "Unchanged";
    library().loadRow (9);
    EXPECT_EQ (processor.currentPresetName, juce::String ("Unchanged")) << "no tenth factory preset";
}

TEST_F (PresetLibraryTest, MixOptionKeepsMixForUserAndFactoryPresets)
{
    library().setIgnoreMixOnPresetLoad (true);
    EXPECT_TRUE (processor.ignoreMixOnPresetLoad);
    processor.setParameter (ParamIndex::mix, 0.123f);
    processor.setParameter (ParamIndex::width, 0.4f);

    library().loadRow (1);
    EXPECT_EQ (processor.getParameter (ParamIndex::mix), 0.123f);
    EXPECT_EQ (processor.getParameter (ParamIndex::width), 1.0f);

    writePreset ("User.vwpreset", "User", "0.75");
    userBank().loadRow (0);
    EXPECT_EQ (processor.getParameter (ParamIndex::mix), 0.123f);
    EXPECT_EQ (processor.getParameter (ParamIndex::feedback), 0.75f);

    library().setIgnoreMixOnPresetLoad (false);
    EXPECT_FALSE (library().isIgnoringMixOnPresetLoad());
    library().loadRow (0);
    EXPECT_EQ (processor.getParameter (ParamIndex::mix), 0.75f);
}

//==============================================================================
TEST_F (PresetLibraryTest, SaveAsAppliesTheNameRules)
{
    struct Case
    {
        const char* typed;
        const char* expectedName;
        const char* expectedFile;
    };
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
        EXPECT_FALSE ((folder / c.typed).existsAsFile() && juce::String (c.typed) != c.expectedFile)
            << c.typed;
    }
}

TEST_F (PresetLibraryTest, NamesOfThirtyFiveAndThirtyOneCharacters)
{
    const auto thirtyFive = juce::String ("abcdefghijklmnopqrstuvwxyz123456789");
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

    EXPECT_EQ (rows(), juce::StringArray ({ "Existing", "Fresh" }));
    EXPECT_TRUE (library().rowShowsCurrentPreset (1));
    EXPECT_FALSE (library().rowShowsCurrentPreset (0));
}

TEST_F (PresetLibraryTest, CancelledSaveChangesNothing)
{
    userBank();
    processor.currentPresetName = "Unsaved";
    dialogAnswer.reset();
    library().saveAs();

    EXPECT_EQ (processor.currentPresetName, juce::String ("Unsaved"));
    EXPECT_EQ (rows(), juce::StringArray ("No User Presets"));
}

TEST_F (PresetLibraryTest, FailedSaveKeepsTheListButTakesTheName)
{
    userBank();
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

    library().selectedRow = 0;
    processor.currentPresetName = "Something Else";
    EXPECT_FALSE (library().canDeleteSelectedRow()) << "not the current preset";

    library().loadRow (0);
    EXPECT_TRUE (library().canDeleteSelectedRow());
    EXPECT_TRUE (drop.existsAsFile()) << "the first step deletes nothing";

    library().showFactoryBank();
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
    PresetLibrary otherLibrary (other, folder.get(), {}, { {}, [this] { return clipboardContent; } });
    otherLibrary.paste();
    EXPECT_EQ (other.currentPresetName, juce::String ("Copied"));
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
    PresetLibrary bare (processor, folder.get(), {}, {});
    bare.saveAs();
    bare.copy();
    bare.paste();
    EXPECT_EQ (processor.currentPresetName, juce::String ("Default"));
}
