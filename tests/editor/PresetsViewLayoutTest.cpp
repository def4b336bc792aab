// Where the preset browser puts its list and its click areas.

#include "PresetsTestSupport.h"

using namespace EditorTest;

namespace
{
using Rect = juce::Rectangle<int>;
using Id = CPresetsView::ButtonId;

// Expected bounds for one editor width, relative to the browser's own corner. Fractions are
// dropped: the row height of 27 at 900 becomes 13 at 450, not 13.5, and the IGNORE square of 27 at
// 1800 becomes 13 at 900.
struct BrowserSizeCase
{
    int width;
    Rect list;
    int rowHeight;
    Rect user, factory, copy;
    int actionStep; // PASTE, SAVE, DELETE and CLOSE follow COPY at this spacing
    // CANCEL and COMMIT share their columns with DELETE and CLOSE: at 900, 432 + 3 * 81 = 675 and
    // 432 + 4 * 81 = 756.
    Rect cancel, commit, ignore;
};

// clang-format off
const BrowserSizeCase browserSizes[] = {
    { 900,  { 72, 18, 270, 261 },  27, { 0, 18, 63, 54 },  { 0, 72, 63, 54 },   { 432, 243, 63, 36 },  81,
            { 675, 162, 63, 36 },  { 756, 162, 63, 36 },  { 513, 18, 13, 13 } },
    { 450,  { 36, 9, 135, 130 },   13, { 0, 9, 31, 27 },   { 0, 36, 31, 27 },   { 216, 121, 31, 18 },  40,
            { 336, 81, 31, 18 },   { 376, 81, 31, 18 },   { 256, 9, 6, 6 } },
    { 1800, { 144, 36, 540, 522 }, 54, { 0, 36, 126, 108 }, { 0, 144, 126, 108 }, { 864, 486, 126, 72 }, 162,
            { 1350, 324, 126, 72 }, { 1512, 324, 126, 72 }, { 1026, 36, 27, 27 } },
};
// clang-format on
} // namespace

TEST (PresetsViewLayout, PlacesTheListAndTheButtonsInItsUnit)
{
    // These tests have no fixture, so each empties the folder itself before creating a processor.
    emptiedUserPresetFolder();

    for (const auto& c : browserSizes)
    {
        SCOPED_TRACE (c.width);
        Calvendrio2AudioProcessor processor;
        CPresetsView view (processor);
        view.setBounds (EditorLayout::presetBrowserBounds (c.width));

        EXPECT_EQ (view.getListBox().getBounds(), c.list);
        EXPECT_EQ (view.getListBox().getRowHeight(), c.rowHeight);
        EXPECT_EQ (view.getButton (Id::userButton).getBounds(), c.user);
        EXPECT_EQ (view.getButton (Id::factoryButton).getBounds(), c.factory);

        // Relies on the five ids following one another in this order. The step is cut to a whole
        // number before it is multiplied: at 450, CLOSE sits at 216 + 4 * 40 = 376, where a step
        // of 40.5 would give 378.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (view.getButton (Id::copyButton + i).getBounds(),
                       c.copy.translated (i * c.actionStep, 0))
                << "action " << i;

        EXPECT_EQ (view.getButton (Id::cancelButton).getBounds(), c.cancel);
        EXPECT_EQ (view.getButton (Id::commitButton).getBounds(), c.commit);
        EXPECT_EQ (view.getButton (Id::ignoreButton).getBounds(), c.ignore);
    }
}

TEST (PresetsViewLayout, HasTenInvisibleButtonsNamedByTheirIds)
{
    emptiedUserPresetFolder();
    Calvendrio2AudioProcessor processor;
    CPresetsView view (processor);

    // The position in this array is the button's id, so a new or moved id must be matched here.
    const char* texts[] = { "USER",   "FACTORY", "COPY",   "PASTE",  "SAVE",
                            "DELETE", "CLOSE",   "CANCEL", "COMMIT", "IGNORE" };

    for (int id = 0; id < 10; ++id)
    {
        auto& button = view.getButton (id);
        EXPECT_EQ (button.getComponentID(), juce::String (id));
        EXPECT_EQ (button.getButtonText(), juce::String (texts[id]));
        // Alpha 0 hides the button but leaves it clickable; making it not visible would stop the
        // clicks, so both are checked.
        EXPECT_EQ (button.getAlpha(), 0.0f);
        EXPECT_TRUE (button.isVisible());
        // Only USER, FACTORY and IGNORE hold a state; the other buttons just act.
        EXPECT_EQ (button.getClickingTogglesState(), id == 0 || id == 1 || id == 9) << texts[id];
    }
}

TEST (PresetsViewLayout, TheListIsDrawnInTheTwoTones)
{
    emptiedUserPresetFolder();
    Calvendrio2AudioProcessor processor;
    CPresetsView view (processor);
    auto& list = view.getListBox();

    EXPECT_EQ (list.findColour (juce::ListBox::textColourId), juce::Colour (0xffe7e7e7u));
    EXPECT_EQ (list.findColour (juce::ListBox::backgroundColourId), juce::Colour (0xff1f1f1fu));
    // The thumb uses the text's light tone at about half opacity, 0x80 being 128 of 255.
    EXPECT_EQ (list.getVerticalScrollBar().findColour (juce::ScrollBar::thumbColourId),
               juce::Colour (0x80e7e7e7u));
}
