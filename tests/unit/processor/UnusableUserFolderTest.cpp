// A user preset folder that cannot be created or written: the browser must
// still open, list nothing of it, and report a save as failed, without a
// dialog and without touching anything else.

#include "PresetTestSupport.h"

#include "presets/browser/PresetLibrary.h"

#include <gtest/gtest.h>

using namespace PresetTest;

TEST (UnusableUserFolder, BrowserOpensListsNothingAndSavesFail)
{
    TemporaryFolder folder;

    // A regular file where the folder's parent should be: no one, root
    // included, can create a folder inside it.
    const auto blocker = writeText (folder / "Velderwerk", "not a folder");
    const auto userFolder = blocker.getChildFile ("Clv2/Presets/User");

    Calvendrio2AudioProcessor processor;
    const auto before = valuesOf (processor);
    const juce::File answer = userFolder.getChildFile ("Mine.vwpreset");
    auto dialog = [&answer] (const juce::File&, PresetPlatform::FileChosen onChosen) { onChosen (answer); };

    PresetLibrary library (processor, userFolder, dialog, {});
    EXPECT_FALSE (userFolder.exists());

    library.showUserBank();
    EXPECT_EQ (library.presetNames, juce::StringArray ("No User Presets"));

    library.saveAs();
    EXPECT_EQ (processor.currentPresetName, juce::String ("Mine")) << "the name changes before the write";
    EXPECT_FALSE (answer.exists());
    EXPECT_EQ (library.presetNames, juce::StringArray ("No User Presets"));
    EXPECT_EQ (valuesOf (processor), before);
    EXPECT_EQ (blocker.loadFileAsString(), juce::String ("not a folder"));

    library.loadRow (0);
    EXPECT_EQ (processor.currentPresetName, juce::String ("Error Loading Preset"));
    EXPECT_EQ (valuesOf (processor), before);
}
