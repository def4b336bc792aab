// Pictures of the window for people to look at: written into the build
// folder's snapshots/, one PNG per state. Each test also checks that the
// picture is the window's size and not blank.

#include "PresetsTestSupport.h"

using namespace EditorTest;

namespace
{
juce::File snapshotFolder()
{
    return juce::File (CALVENDRIO_SNAPSHOT_DIR);
}

// The size and colour checks don't stop the function, so a picture that fails them is still
// written and can be looked at. The ASSERT on the stream leaves only this helper, not the calling
// test.
void saveSnapshot (juce::Component& component, const juce::String& name)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds());
    EXPECT_EQ (image.getWidth(), component.getWidth());
    EXPECT_EQ (image.getHeight(), component.getHeight());

    // Samples every seventh pixel in both directions, 129 * 43 = 5547 points at 900 x 300, and
    // wants at least five different colours. A window with only its background painted would fail.
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            colours.insert (image.getPixelAt (x, y).getARGB());
    EXPECT_GT (colours.size(), 4u) << name << " looks blank";

    snapshotFolder().createDirectory();
    auto file = snapshotFolder().getChildFile (name + ".png");
    // A FileOutputStream on an existing file continues at its end, so without the delete a second
    // run would append its PNG to the old one.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk()) << file.getFullPathName();
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

class EditorScreenshots : public ::testing::Test
{
protected:
    // Runs for each test, after the members are constructed: the processor already exists when the
    // user preset folder is emptied.
    void SetUp() override { folder = emptiedUserPresetFolder(); }

    juce::File folder;
    Calvendrio2AudioProcessor processor;
};
} // namespace

TEST_F (EditorScreenshots, SingleAndDualAtEachSize)
{
    for (const bool dual : { false, true })
    {
        for (const int width : { 450, 900, 1800 })
        {
            // Mode and size are set before the editor is built, so it opens in that state and no
            // slide or resize is in the picture. The height is a third of the width: 450 x 150,
            // 900 x 300, 1800 x 600.
            setMode (processor, dual);
            processor.editorWidth = width;
            processor.editorHeight = width / 3;
            OpenEditor editor (processor);
            tick (*editor);
            saveSnapshot (*editor, "editor_" + juce::String (width) + "x" + juce::String (width / 3) +
                                       (dual ? "_dual" : "_single"));
        }
    }
}

TEST_F (EditorScreenshots, HalfwayThroughTheModeSlide)
{
    OpenEditor editor (processor);
    processor.setParameter (ParamIndex::mode, 1.0f);
    // 12 of the 25 ticks, a fade of 0.48, with both knobs apart and the second one about half
    // transparent.
    tick (*editor, 12);
    saveSnapshot (*editor, "editor_900x300_slide_to_dual");
}

TEST_F (EditorScreenshots, BrowserOnEachBank)
{
    // The names inside the presets sort in the opposite order to the file names, so the picture
    // reveals which of the two the list is sorted by. The long one shows how a wide name fits its
    // row.
    writeUserPreset (folder, "Alpha.vwpreset", "Zulu");
    writeUserPreset (folder, "Beta.vwpreset", "Yankee");
    writeUserPreset (folder, "Gamma.vwpreset", "A Very Long Preset Name Indeed 31");

    OpenEditor editor (processor);
    click (editor->getPresetButton());
    auto& view = *editor->getPresetsView();

    clickRow (view, 2);
    saveSnapshot (*editor, "browser_factory");

    click (view.getButton (CPresetsView::ButtonId::userButton));
    clickRow (view, 1);
    click (view.getButton (CPresetsView::ButtonId::ignoreButton));
    saveSnapshot (*editor, "browser_user");

    click (view.getButton (CPresetsView::ButtonId::deleteButton));
    // Stops the test here if the question didn't appear; the picture would otherwise be saved
    // under a name that doesn't match it.
    ASSERT_TRUE (view.isConfirmingDelete());
    saveSnapshot (*editor, "browser_user_delete_confirmation");
}

TEST_F (EditorScreenshots, AboutPanel)
{
    OpenEditor editor (processor);
    click (editor->getAboutButton());
    // Needed because the bare window has enough colours to pass the blank check even if the panel
    // never opened.
    ASSERT_NE (editor->getAboutSplash(), nullptr);
    saveSnapshot (*editor, "about_panel");
}
