// Every action of the preset browser, on a temporary user folder.

#include "PresetsTestSupport.h"

using namespace EditorTest;

namespace
{
using Id = CPresetsView::ButtonId;

// The test framework builds a new fixture for each test, so each starts with a fresh processor and
// no bank, preset or option carries over from another test.
class PresetsViewActions : public ::testing::Test
{
protected:
    // Runs after the processor is constructed but before the test body, so files must be written
    // before the user bank is shown, not before the processor exists.
    void SetUp() override { folder = emptiedUserPresetFolder(); }

    // Goes through the button rather than setting the processor's flag, so the list is switched as
    // it would be by a user.
    void showUserBank (OpenBrowser& browser) { click (browser.button (Id::userButton)); }

    juce::File folder;
    Calvendrio2AudioProcessor processor;
};
} // namespace

TEST_F (PresetsViewActions, OpensOnTheFactoryBankTheFirstTime)
{
    // With no dialog given, the browser gets the native one. Tests that click SAVE therefore pass
    // a fake dialog instead.
    OpenBrowser browser (processor);

    EXPECT_TRUE (browser.button (Id::factoryButton).getToggleState());
    EXPECT_FALSE (browser.button (Id::userButton).getToggleState());
    ASSERT_EQ (browser.rows().size(), 9);
    EXPECT_EQ (browser.rows()[0], "01 - Two Eighths");
    EXPECT_EQ (browser.rows()[8], "09 - Slow Burn Chorus");
    EXPECT_FALSE (browser->isConfirmingDelete());
}

TEST_F (PresetsViewActions, ClickingAFactoryRowLoadsItAndADragLoadsNothing)
{
    OpenBrowser browser (processor);

    // The press and release are on the row, but the pointer moves 12 down in between. The name
    // must stay at its starting value.
    clickRow (*browser, 1, { 0.0f, 12.0f });
    EXPECT_EQ (processor.currentPresetName, "Default") << "a drag is not a choice";

    clickRow (*browser, 1);
    EXPECT_EQ (processor.currentPresetName, "02 - Quarter Pong");
    EXPECT_EQ (processor.getParameter (ParamIndex::pingPong), 1.0f);
    EXPECT_EQ (browser->getLibrary().selectedRow, 1);

    // The same row again, now selected in the list box, loads again.
    processor.setParameterNotifyingHost (ParamIndex::pingPong, 0.0f);
    // Ping-pong was just set to 0, so reading 1 again can only come from a second load. A handler
    // that reacted only to a change of selection would fail here.
    clickRow (*browser, 1);
    EXPECT_EQ (processor.getParameter (ParamIndex::pingPong), 1.0f);
}

TEST_F (PresetsViewActions, BankButtonsSwitchTheListAndAreRemembered)
{
    // The stored names run against the file names: sorting by preset name would put Yankee first,
    // while sorting by file puts Zulu first.
    writeUserPreset (folder, "Alpha.vwpreset", "Zulu");
    writeUserPreset (folder, "Beta.vwpreset", "Yankee");

    {
        // This browser is destroyed at the end of the block, so whatever the next one knows about
        // the bank must have been kept by the processor.
        OpenBrowser browser (processor);
        showUserBank (browser);

        EXPECT_FALSE (processor.factoryBankShown);
        EXPECT_TRUE (browser.button (Id::userButton).getToggleState());
        EXPECT_FALSE (browser.button (Id::factoryButton).getToggleState());
        EXPECT_EQ (browser.rows(), juce::StringArray ("Zulu", "Yankee")) << "stored names in file-name order";
        EXPECT_EQ (browser->getListBox().getModel()->getNumRows(), 2);

        // The button toggles when clicked, so a plain second click would switch it off and leave
        // neither bank lit.
        showUserBank (browser);
        EXPECT_TRUE (browser.button (Id::userButton).getToggleState()) << "a second click keeps the bank";
    }

    OpenBrowser reopened (processor);
    EXPECT_TRUE (reopened.button (Id::userButton).getToggleState()) << "the bank last chosen";
    EXPECT_EQ (reopened.rows().size(), 2);

    click (reopened.button (Id::factoryButton));
    EXPECT_TRUE (processor.factoryBankShown);
    EXPECT_TRUE (reopened.button (Id::factoryButton).getToggleState());
    EXPECT_FALSE (reopened.button (Id::userButton).getToggleState());
    EXPECT_EQ (reopened.rows().size(), 9);
}

TEST_F (PresetsViewActions, ClickingAUserRowLoadsTheFile)
{
    // 0.125 differs from both the helper's default mix of 0.25 and the 0.5 it gives the other
    // parameters, so a match shows that this file's mix was read.
    writeUserPreset (folder, "Alpha.vwpreset", "Zulu", 0.125f);
    OpenBrowser browser (processor);
    showUserBank (browser);

    clickRow (*browser, 0);
    EXPECT_EQ (processor.currentPresetName, "Zulu");
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::mix), 0.125f);
}

TEST_F (PresetsViewActions, AnEmptyUserBankShowsOneRowThatFailsToLoad)
{
    OpenBrowser browser (processor);
    showUserBank (browser);
    // Read before the click so that the failed load can be shown to leave the parameter exactly as
    // it was, although the preset name changes to the error text.
    const auto mix = processor.getParameter (ParamIndex::mix);

    EXPECT_EQ (browser.rows(), juce::StringArray ("No User Presets"));
    clickRow (*browser, 0);
    EXPECT_EQ (processor.currentPresetName, "Error Loading Preset");
    EXPECT_EQ (processor.getParameter (ParamIndex::mix), mix);
}

TEST_F (PresetsViewActions, SaveAsksForAFileInTheUserFolderAndListsTheNewPreset)
{
    // The function handed to the browser points back to this object, so the dialog is declared
    // first and outlives the browser.
    FakeSaveDialog dialog;
    dialog.answer = folder.getChildFile ("My Dub.vwpreset");
    OpenBrowser browser (processor, dialog.function());
    showUserBank (browser);

    // The fake calls back before it returns, so no waiting for a dialog is needed before the
    // checks. The preset takes its name from the chosen file, without the extension.
    click (browser.button (Id::saveButton));

    EXPECT_EQ (dialog.timesOpened, 1);
    EXPECT_EQ (dialog.openedIn, folder);
    EXPECT_TRUE (folder.getChildFile ("My Dub.vwpreset").existsAsFile());
    EXPECT_EQ (processor.currentPresetName, "My Dub");
    EXPECT_EQ (browser.rows(), juce::StringArray ("My Dub"));
    EXPECT_TRUE (browser->getLibrary().rowShowsCurrentPreset (0));
}

TEST_F (PresetsViewActions, ACancelledSaveChangesNothing)
{
    // The answer is left empty, which the fake passes on as a cancelled dialog.
    FakeSaveDialog dialog;
    OpenBrowser browser (processor, dialog.function());

    click (browser.button (Id::saveButton));

    EXPECT_EQ (dialog.timesOpened, 1);
    EXPECT_EQ (processor.currentPresetName, "Default");
    // The folder was emptied in SetUp, so a count of 0 means that no file was written under any
    // name.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (PresetsViewActions, DeleteAsksThenCommitRemovesTheFileAndCancelKeepsIt)
{
    writeUserPreset (folder, "Alpha.vwpreset", "Zulu");
    writeUserPreset (folder, "Beta.vwpreset", "Yankee");
    OpenBrowser browser (processor);
    showUserBank (browser);
    // Row 1 is Beta.vwpreset, whose stored name is Yankee. Loading it makes the selected row and
    // the current preset agree, which DELETE requires before it asks.
    clickRow (*browser, 1);
    ASSERT_EQ (processor.currentPresetName, "Yankee");

    click (browser.button (Id::deleteButton));
    EXPECT_TRUE (browser->isConfirmingDelete());
    click (browser.button (Id::cancelButton));
    EXPECT_FALSE (browser->isConfirmingDelete());
    EXPECT_TRUE (folder.getChildFile ("Beta.vwpreset").existsAsFile());

    // Cancelling must leave the row and the current name as they were, or this second DELETE would
    // not ask and COMMIT would remove nothing.
    click (browser.button (Id::deleteButton));
    click (browser.button (Id::commitButton));
    EXPECT_FALSE (browser->isConfirmingDelete());
    EXPECT_FALSE (folder.getChildFile ("Beta.vwpreset").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("Alpha.vwpreset").existsAsFile());
    EXPECT_EQ (browser.rows(), juce::StringArray ("Zulu"));
    EXPECT_EQ (processor.currentPresetName, "Yankee") << "deleting leaves the name";
}

TEST_F (PresetsViewActions, DeleteDoesNothingWhereItMayNot)
{
    writeUserPreset (folder, "Alpha.vwpreset", "Zulu");

    {
        // Factory bank.
        OpenBrowser browser (processor);
        // The row is loaded first, so the selected row and the current name agree and only the
        // bank can be the reason for refusing.
        clickRow (*browser, 0);
        click (browser.button (Id::deleteButton));
        EXPECT_FALSE (browser->isConfirmingDelete());
    }

    {
        // The current preset is not the selected row's.
        OpenBrowser browser (processor);
        showUserBank (browser);
        clickRow (*browser, 0);
        // Changes the name behind the browser's back: row 0 stays selected, but its stored name
        // Zulu no longer equals the current one.
        processor.currentPresetName = "zulu";
        click (browser.button (Id::deleteButton));
        EXPECT_FALSE (browser->isConfirmingDelete()) << "names compare with letter case";
    }

    // COMMIT outside confirmation deletes nothing.
    OpenBrowser browser (processor);
    showUserBank (browser);
    clickRow (*browser, 0);
    // DELETE was never clicked here, though the row is one it would accept, so the missing
    // confirmation alone must keep the file.
    click (browser.button (Id::commitButton));
    EXPECT_TRUE (folder.getChildFile ("Alpha.vwpreset").existsAsFile());
}

TEST_F (PresetsViewActions, TheHiddenActionRowStillAnswersWhileConfirming)
{
    writeUserPreset (folder, "Alpha.vwpreset", "Zulu");
    FakeSaveDialog dialog;
    OpenBrowser browser (processor, dialog.function());
    int closes = 0;
    browser->onClose = [&closes] { ++closes; };
    showUserBank (browser);
    clickRow (*browser, 0);
    click (browser.button (Id::deleteButton));
    ASSERT_TRUE (browser->isConfirmingDelete());

    // The dialog has no answer, so this save is cancelled; the count still shows that the click
    // got through.
    click (browser.button (Id::saveButton));
    click (browser.button (Id::closeButton));
    EXPECT_EQ (dialog.timesOpened, 1);
    EXPECT_EQ (closes, 1);
    EXPECT_TRUE (browser->isConfirmingDelete()) << "only CANCEL and COMMIT leave confirmation";
    EXPECT_TRUE (folder.getChildFile ("Alpha.vwpreset").existsAsFile());
}

TEST_F (PresetsViewActions, CopyAndPasteGoThroughTheSystemClipboard)
{
    OpenBrowser browser (processor);
    clickRow (*browser, 4);
    const auto feedback = processor.getParameter (ParamIndex::feedback);

    click (browser.button (Id::copyButton));
    const auto copied = juce::SystemClipboard::getTextFromClipboard();
    EXPECT_TRUE (copied.startsWith ("<Clv2PresetFile")) << copied;
    EXPECT_TRUE (copied.contains ("05 - Intergalatic Planetary"));

    // Both the parameter and the name are changed after copying, so the paste has to restore each
    // of them from the text.
    processor.setParameterNotifyingHost (ParamIndex::feedback, 0.0f);
    processor.currentPresetName = "Changed";
    click (browser.button (Id::pasteButton));
    EXPECT_EQ (processor.currentPresetName, "05 - Intergalatic Planetary");
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::feedback), feedback);

    juce::SystemClipboard::copyTextToClipboard ("not a preset");
    click (browser.button (Id::pasteButton));
    EXPECT_EQ (processor.currentPresetName, "05 - Intergalatic Planetary") << "other text changes nothing";
    // The library keeps the text it last read from the clipboard even when that text is not a
    // preset.
    EXPECT_EQ (browser->getLibrary().clipboardText, "not a preset");
}

TEST_F (PresetsViewActions, TheMixOptionKeepsMixThroughPresetLoads)
{
    OpenBrowser browser (processor);
    EXPECT_FALSE (browser.button (Id::ignoreButton).getToggleState());

    click (browser.button (Id::ignoreButton));
    EXPECT_TRUE (processor.ignoreMixOnPresetLoad);

    // Set after the option is switched on and different from the preset's own 0.659, so 0.2
    // remains only if the load skips Mix while still changing the name.
    processor.setParameterNotifyingHost (ParamIndex::mix, 0.2f);
    clickRow (*browser, 5); // "06 - Dark And Long" stores a Mix of 0.659
    EXPECT_EQ (processor.currentPresetName, "06 - Dark And Long");
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::mix), 0.2f);

    // The first browser is still open; the new one takes its button state from the processor they
    // share.
    OpenBrowser reopened (processor);
    EXPECT_TRUE (reopened.button (Id::ignoreButton).getToggleState()) << "the option as last set";
    click (reopened.button (Id::ignoreButton));
    EXPECT_FALSE (processor.ignoreMixOnPresetLoad);
}

//==============================================================================
namespace
{
// Paints one row as the list box would, at the row size of a 900 wide editor. The row is passed as
// not selected, so a highlight can only come from comparing names. The pixel read is near the top
// right corner, where the row's fill is expected.
juce::Colour paintedRowColour (CPresetsView& view, int row)
{
    juce::Image image (juce::Image::ARGB, 270, 27, true);
    {
        // The graphics context ends with this block, so all drawing is finished before the pixel
        // is read.
        juce::Graphics g (image);
        view.paintListBoxItem (row, g, 270, 27, false);
    }
    return image.getPixelAt (268, 1);
}

// Must stay above the highlight, which is computed from it when the program starts. Per channel,
// 31 moves 127/255 of the way to 231, giving about 131, and the result stays opaque.
const juce::Colour plainRow{ 0xff1f1f1fu };
// The half-transparent highlight over the dark row.
const juce::Colour highlightedRow = plainRow.overlaidWith (juce::Colour (0x7fe7e7e7u));

// Blending rounds differently from Colour::overlaidWith by a step or so.
::testing::AssertionResult isColour (juce::Colour actual, juce::Colour expected)
{
    const auto close = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 2; };
    if (close (actual.getRed(), expected.getRed()) && close (actual.getGreen(), expected.getGreen()) &&
        close (actual.getBlue(), expected.getBlue()) && close (actual.getAlpha(), expected.getAlpha()))
        return ::testing::AssertionSuccess();
    // Returning a result instead of a bool lets a failure print both colours, with their alpha.
    return ::testing::AssertionFailure()
           << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}
} // namespace

TEST_F (PresetsViewActions, OnlyTheRowNamedExactlyAsTheCurrentPresetIsHighlighted)
{
    OpenBrowser browser (processor);
    auto& library = browser->getLibrary();

    // The name is set without loading anything, so painting must look it up afresh each time.
    processor.currentPresetName = "03 - Automagic Dub";
    EXPECT_TRUE (isColour (paintedRowColour (*browser, 2), highlightedRow));
    EXPECT_EQ (library.selectedRow, 2) << "painting the current row selects it";
    EXPECT_TRUE (isColour (paintedRowColour (*browser, 1), plainRow));

    processor.currentPresetName = "03 - automagic dub";
    EXPECT_TRUE (isColour (paintedRowColour (*browser, 2), plainRow)) << "letter case counts";

    // The factory bank ends at row 8. JUCE returns an empty string for an index outside a string
    // array, so row 12 would match an empty preset name if names alone were compared.
    processor.currentPresetName = "";
    EXPECT_TRUE (isColour (paintedRowColour (*browser, 12), plainRow))
        << "rows below the list are never current";
}
