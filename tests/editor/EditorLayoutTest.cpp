// Where the window puts its controls at the smallest, the default and the
// largest size, how it resizes, and that it remembers its size.

#include "EditorTestSupport.h"

using namespace EditorTest;

namespace
{
using Rect = juce::Rectangle<int>;

// Expected bounds at one window size. Knob 6 has two because it moves between the modes, while
// knob 7 has a place only in Dual. Fractions are cut off: the 63-pixel knob would be 31.5 at half
// size and is 31.
struct SizeCase
{
    int width, height;
    Rect knob0, knob6Dual, knob6Single, knob7Dual, switch1, presetButton;
    // One pixel less than the window at each size, such as 299 of 300.
    int browserHeight;
};

// clang-format off
const SizeCase sizeCases[] = {
    { 900, 300,  { 18, 63, 63, 63 },    { 342, 54, 81, 81 },    { 342, 108, 81, 81 },   { 342, 162, 81, 81 },
                 { 540, 105, 36, 18 },  { 369, 18, 162, 22 },  299 },
    { 450, 150,  { 9, 31, 31, 31 },     { 171, 27, 40, 40 },    { 171, 54, 40, 40 },    { 171, 81, 40, 40 },
                 { 270, 52, 18, 9 },    { 184, 9, 81, 11 },    149 },
    { 1800, 600, { 36, 126, 126, 126 }, { 684, 108, 162, 162 }, { 684, 216, 162, 162 }, { 684, 324, 162, 162 },
                 { 1080, 210, 72, 36 }, { 738, 36, 324, 45 },  599 },
};
// clang-format on

class EditorSizes : public ::testing::TestWithParam<SizeCase>
{
};
} // namespace

TEST_P (EditorSizes, PlacesTheControls)
{
    const auto& c = GetParam();

    for (const bool dual : { false, true })
    {
        SCOPED_TRACE (dual ? "Dual" : "Single");
        Calvendrio2AudioProcessor processor;
        // Size and mode are set before the editor opens, because it takes its opening size from
        // the processor.
        processor.editorWidth = c.width;
        processor.editorHeight = c.height;
        setMode (processor, dual);
        OpenEditor editor (processor);

        EXPECT_EQ (editor->getBounds().withZeroOrigin(), Rect (0, 0, c.width, c.height));
        EXPECT_EQ (editor->getKnob (0).getBounds(), c.knob0);
        // In Single mode the knob sits midway between the two Dual places: at the default size y
        // is 108, between 54 and 162.
        EXPECT_EQ (editor->getKnob (6).getBounds(), dual ? c.knob6Dual : c.knob6Single);
        EXPECT_EQ (editor->getSwitch (1).getBounds(), c.switch1);
        EXPECT_EQ (editor->getPresetButton().getBounds(), c.presetButton);

        if (dual)
        {
            EXPECT_EQ (editor->getKnob (7).getBounds(), c.knob7Dual);
        }
        else
        {
            EXPECT_TRUE (editor->getKnob (7).getBounds().isEmpty()) << "Single mode has no second delay knob";
        }

        click (editor->getPresetButton());
        // The browser exists only once the button has been clicked, so a null here must end the
        // test before the pointer is used.
        ASSERT_NE (editor->getPresetsView(), nullptr);
        EXPECT_EQ (editor->getPresetsView()->getBounds(), Rect (0, 0, c.width, c.browserHeight));
    }
}

namespace
{
// GoogleTest finds this by argument-dependent lookup, so it must share SizeCase's namespace.
// Without it, a failing case would be printed as raw bytes.
void PrintTo (const SizeCase& size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}

// GoogleTest allows no spaces or punctuation in these names, hence 900x300 in place of PrintTo's
// spaced form.
std::string sizeName (const ::testing::TestParamInfo<SizeCase>& size)
{
    return std::to_string (size.param.width) + "x" + std::to_string (size.param.height);
}
} // namespace

INSTANTIATE_TEST_SUITE_P (SmallestDefaultLargest, EditorSizes, ::testing::ValuesIn (sizeCases), sizeName);

TEST (EditorLayout, PlacesEveryControlAtTheDefaultSize)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);

    // clang-format off
    const Rect knobs[] = {
        { 18, 63, 63, 63 }, { 108, 63, 63, 63 }, { 108, 171, 63, 63 }, { 18, 171, 63, 63 },
        { 198, 63, 63, 63 }, { 198, 171, 63, 63 }, { 342, 108, 81, 81 }, {},
        { 441, 117, 63, 63 }, { 801, 171, 63, 63 }, { 711, 171, 63, 63 }, { 621, 171, 63, 63 },
    };
    const Rect switches[] = {
        { 540, 45, 36, 18 }, { 540, 105, 36, 18 }, { 540, 225, 36, 18 },
        { 540, 164, 36, 18 }, { 769, 85, 36, 18 }, { 679, 85, 36, 18 },
    };
    // clang-format on

    for (int k = 0; k < 12; ++k)
    {
        // The table's entry for knob 7 is just a placeholder that keeps the indexes aligned; its
        // bounds depend on the mode and are checked by PlacesTheControls.
        if (k != 7)
        {
            EXPECT_EQ (editor->getKnob (k).getBounds(), knobs[k]) << "knob " << k;
        }
    }

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (editor->getSwitch (i).getBounds(), switches[i]) << "switch " << i;

    EXPECT_EQ (editor->getAboutButton().getBounds(), Rect (720, 0, 180, 36));
    // Flush with the bottom right corner: 882 + 18 is 900 and 282 + 18 is 300.
    EXPECT_EQ (editor->getResizer().getBounds(), Rect (882, 282, 18, 18));
}

TEST (EditorLayout, ControlsAreWiredToTheirParameters)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);

    // Position and parameter agree up to 10. The switches take 11 to 16, so the last knob edits
    // 17.
    const int knobParameters[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17 };
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ (editor->getKnob (k).paramIndex, knobParameters[k]);

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (editor->getSwitch (i).buttonId, 11 + i);

    EXPECT_EQ (editor->getAboutButton().buttonId, 19);
    EXPECT_EQ (editor->getPresetButton().buttonId, 20);
    EXPECT_EQ (editor->getResizer().getAlpha(), 0.0f)
        << "the grip is painted; the handle itself is invisible";
    // Alpha 0 hides a component but leaves it open to the mouse, which setVisible (false) would
    // not.
    EXPECT_EQ (editor->getPresetButton().getAlpha(), 0.0f);
    // A lower child index is painted earlier and so lies further back.
    EXPECT_LT (editor->getIndexOfChildComponent (&editor->getKnob (7)),
               editor->getIndexOfChildComponent (&editor->getKnob (6)))
        << "the second delay knob lies behind the first";
}

//==============================================================================
namespace
{
// A corner movement and the size it must give. A pull along one axis still changes both: (0, 100)
// asks for 900 x 400 and gives 1200 x 400. Limits apply as well: (-600, -200) would give 300 x 100
// and stops at 450 x 150.
struct DragCase
{
    int dx, dy;
    int expectedWidth, expectedHeight;
};

// Dragging the corner from the default 900 x 300.
const DragCase dragCases[] = {
    { 300, 100, 1200, 400 },    { 3000, 1000, 1800, 600 }, { -600, -200, 450, 150 },
    { -3000, -3000, 450, 150 }, { 300, 0, 1200, 400 },     { 0, 100, 1200, 400 },
};
} // namespace

TEST (EditorResizing, TheCornerKeepsThreeToOneWithinTheLimits)
{
    for (const auto& c : dragCases)
    {
        SCOPED_TRACE (juce::String (c.dx) + ", " + juce::String (c.dy));
        Calvendrio2AudioProcessor processor;
        OpenEditor editor (processor);
        // The corner's mouse handlers are protected; Component's are public.
        juce::Component& corner = editor->getResizer();

        // The press has to come first, as it gives the drag its starting point.
        corner.mouseDown (mouseEvent (corner, leftButton()));
        corner.mouseDrag (mouseEvent (corner, leftButton(), 1, { (float) c.dx, (float) c.dy }));
        corner.mouseUp (mouseEvent (corner, leftButton(), 1, { (float) c.dx, (float) c.dy }));

        EXPECT_EQ (editor->getWidth(), c.expectedWidth);
        EXPECT_EQ (editor->getHeight(), c.expectedHeight);
        EXPECT_EQ (editor->getWidth(), 3 * editor->getHeight());
    }
}

TEST (EditorResizing, AReopenedEditorKeepsItsSize)
{
    Calvendrio2AudioProcessor processor;
    // This editor is a temporary and closes at the end of the statement, before the next one opens
    // on the same processor.
    EXPECT_EQ (OpenEditor (processor)->getWidth(), 900) << "a new processor opens at 900 x 300";

    {
        OpenEditor editor (processor);
        // Resizing writes the size through to the processor at once. The processor outlives the
        // editor, and the reopened one below reads the size from there.
        editor->setSize (1200, 400);
        EXPECT_EQ (processor.editorWidth, 1200);
        EXPECT_EQ (processor.editorHeight, 400);
    }

    OpenEditor reopened (processor);
    EXPECT_EQ (reopened->getWidth(), 1200);
    EXPECT_EQ (reopened->getHeight(), 400);
    // 1200 / 900 is 4/3, which takes 18 to 24 and 63 to 84.
    EXPECT_EQ (reopened->getKnob (0).getBounds(), Rect (24, 84, 84, 84)) << "laid out for 1200 wide";
}

TEST (EditorResizing, AnOpenBrowserFollowsTheWindow)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    // Opened before the resize, so the bounds below show that the window passes its new size on to
    // a browser already open.
    click (editor->getPresetButton());

    editor->setSize (1200, 400);

    ASSERT_NE (editor->getPresetsView(), nullptr);
    // The one-pixel gap at the bottom stays at the new size: 400 - 1 is 399.
    EXPECT_EQ (editor->getPresetsView()->getBounds(), Rect (0, 0, 1200, 399));
    EXPECT_EQ (editor->getPresetsView()->getListBox().getBounds(), Rect (96, 24, 360, 348));
}
