/*
 * Covers which presets the library lists, in what order and under which names, how rows are
 * highlighted, and what loading a row does to the processor. The tests of user presets write files
 * to the fixture's folder, show or refresh the user bank and compare its rows with the expected
 * names. In that bank presetNames and presetFiles share their indices, except that an empty or
 * missing folder gives one placeholder name without a file. The bank choice and the mix option are
 * kept on the processor, so they outlast a single library object.
 */
#include "PresetLibraryFixture.h"

#include <gtest/gtest.h>

using namespace PresetTest;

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
    // None of these levels exists yet, and constructing the library has to be enough to create
    // them.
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
    // The variable's text and the home folder are passed in, so the cases do not depend on the
    // environment. An empty text counts as unset and falls back to .config in the home folder.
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
        // The first round refreshes from an empty folder, the second from one that has been
        // removed.
        library().refreshPresetList();

        EXPECT_EQ (rows(), juce::StringArray ("No User Presets"));
        EXPECT_TRUE (library().presetFiles.isEmpty());

        const auto before = valuesOf (processor);
        library().loadRow (0);
        EXPECT_EQ (processor.currentPresetName, juce::String ("Error Loading Preset"));
        EXPECT_EQ (valuesOf (processor), before);
        // The error name would allow a delete if a broken file had caused it, but no file stands
        // behind the placeholder row.
        EXPECT_FALSE (library().canDeleteSelectedRow());
    }
}

TEST_F (PresetLibraryTest, FolderWithoutPresetFilesListsNoRows)
{
    (folder / "Sub Folder").createDirectory();
    (folder / "Not A Preset.vwpreset").createDirectory();
    userBank();
    // A folder with something in it gets no placeholder, even if nothing in it is a preset. A
    // directory is not listed although its name ends in .vwpreset.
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

    // By file name the order is Alpha, beta, Charlie, delta, which gives the stored names Zulu,
    // Bravo, Charlie, Alpha. A case-sensitive sort would put Charlie before beta. The extension
    // also matches in capitals, while the hidden file and the .txt file are left out.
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

    // Loading goes by row, so 0.75 shows that the second file was read; the highlight compares
    // names and therefore marks both rows.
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
    // Rows outside the list get false as their answer; with one preset the valid row is 0.
    EXPECT_FALSE (library().rowShowsCurrentPreset (-1));
    EXPECT_FALSE (library().rowShowsCurrentPreset (1));
}

TEST_F (PresetLibraryTest, FilesThatAreNoPresetsAreListedAndFailWhenClicked)
{
    writeText (folder / "Broken.vwpreset", "<Clv2PresetFile presetName=\"Broken\" 0=\"0.5");
    // Listing takes presetName from whatever root element it finds, so a file with the wrong root
    // looks normal until it is loaded. A root without the attribute gives an empty row name.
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
    // No row carries the error name, yet the delete is allowed: a file that cannot be loaded never
    // becomes the current preset and could not be removed otherwise.
    ASSERT_TRUE (library().canDeleteSelectedRow());
    EXPECT_TRUE (library().deleteSelectedRow());
    EXPECT_FALSE (broken.exists());
    EXPECT_EQ (rows(), juce::StringArray ("A Preset"));
}

TEST_F (PresetLibraryTest, LoadingAUserRowAppliesItsFile)
{
    writePreset ("Slow.vwpreset", "Slow Tape", "0.75");
    userBank();
    // Showing the bank may already have raised the count, so it is read afterwards to isolate the
    // change made by loadRow.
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
    // Rows count from 0, so 9 is one past the last of nine. Unlike a user row without a file, it
    // does not even set the error name.
    library().loadRow (9);
    EXPECT_EQ (processor.currentPresetName, juce::String ("Unchanged")) << "no tenth factory preset";
}

TEST_F (PresetLibraryTest, MixOptionKeepsMixForUserAndFactoryPresets)
{
    library().setIgnoreMixOnPresetLoad (true);
    EXPECT_TRUE (processor.ignoreMixOnPresetLoad);
    processor.setParameter (ParamIndex::mix, 0.123f);
    // Width starts away from the preset's 1.0, so the change below proves that the preset was
    // applied and the mix was held back.
    processor.setParameter (ParamIndex::width, 0.4f);

    library().loadRow (1);
    EXPECT_EQ (processor.getParameter (ParamIndex::mix), 0.123f);
    EXPECT_EQ (processor.getParameter (ParamIndex::width), 1.0f);

    // The file holds 0.75 for mix as well as feedback. With the option on, mix stays at 0.123;
    // loading the same row with it off brings 0.75.
    writePreset ("User.vwpreset", "User", "0.75");
    userBank().loadRow (0);
    EXPECT_EQ (processor.getParameter (ParamIndex::mix), 0.123f);
    EXPECT_EQ (processor.getParameter (ParamIndex::feedback), 0.75f);

    library().setIgnoreMixOnPresetLoad (false);
    EXPECT_FALSE (library().isIgnoringMixOnPresetLoad());
    library().loadRow (0);
    EXPECT_EQ (processor.getParameter (ParamIndex::mix), 0.75f);
}
