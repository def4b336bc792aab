/*
 * Checks the about panel from three sides: the layout figures computed from a width alone, the
 * pixels of a panel rendered to an image, and real presses sent through a window peer. The
 * rendering tests hold the shared look-and-feel, size a panel, paint it and probe single pixels or
 * text rows; animation advances only where a test calls the timer callback itself. The press and
 * lifetime tests put the panel on a small parent with a button beneath it. There the panel deletes
 * itself, so they watch it through a SafePointer.
 */
#include "PixelProbe.h"

#include "editor/SharedLookAndFeel.h"
#include "editor/vwAboutSplash.h"
#include "ui/UiColours.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for the editor: the shared look-and-feel first, then a control
// that the panel covers while it is open.
struct StandInEditor : juce::Component
{
    StandInEditor()
    {
        addAndMakeVisible (control);
        control.onClick = [this] { ++clicks; };
        // The button spans x 100 to 159 and y 100 to 129, so a press at (120, 110) lands on it
        // once nothing covers it.
        control.setBounds (100, 100, 60, 30);
        setSize (900, 300);
    }

    // Lays the panel over the whole parent, in front of the button, so it is hit first. The
    // reference is good only until the panel deletes itself; callers that outlast that need a
    // SafePointer.
    vwAboutSplash& openAbout()
    {
        auto* splash = new vwAboutSplash(); // owns itself from here on
        addAndMakeVisible (splash);
        splash->setBounds (getLocalBounds());
        splash->setAlwaysOnTop (true);
        return *splash;
    }

    // Members go in reverse order, so the button is destroyed before this handle is released.
    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
    juce::TextButton control;
    int clicks = 0;
};

// Sends press and release in at the peer, so JUCE does the hit testing itself. Calling a
// component's mouseDown directly would decide beforehand which one gets the press.
void click (juce::ComponentPeer& peer, juce::Point<float> where)
{
    const auto source = juce::MouseInputSource::InputSourceType::mouse;
    const auto now = juce::Time::currentTimeMillis();
    peer.handleMouseEvent (source, where, juce::ModifierKeys::leftButtonModifier,
                           juce::MouseInputSource::defaultPressure, 0.0f, now);
    peer.handleMouseEvent (source, where, juce::ModifierKeys(), juce::MouseInputSource::defaultPressure, 0.0f,
                           now + 20);
}

juce::Image paintPanel (vwAboutSplash& panel, int width, int height)
{
    panel.setSize (width, height);
    return PixelProbe::render (panel);
}

// Rows holding text: the lines are the only pixels brighter than mid-grey.
juce::Range<int> textRows (const juce::Image& image)
{
    // One bright pixel settles a row, hence the break. With no bright pixel at all both stay -1
    // and the range is { -1, 0 }.
    int first = -1, last = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
            {
                first = first < 0 ? y : first;
                last = y;
                break;
            }

    return { first, last + 1 };
}

// Alpha 0x1a is 26 of 255, about a tenth, so each channel goes from 31 to about 51 and the
// brightness is about 0.2. That keeps the waves below the 0.5 that textRows counts as text.
const juce::Colour dot =
    UiColours::backgroundColour.overlaidWith (UiColours::foregroundColour.withAlpha ((juce::uint8) 0x1a));
} // namespace

TEST (AboutSplashLayout, ScalesWithTheWidth)
{
    struct Case
    {
        const char* why;
        int width;
        float fontHeight;
        int inset, maxLines;
        bool drawsWaves;
    };

    // The font height is 12/540 of the width. The whole numbers fit width / 18 for the inset and
    // width / 54 for the lines, rounded down: 900 / 54 is 16.67 and gives 16.
    const Case cases[] = {
        { "the design width", 540, 12.0f, 30, 10, true },
        { "the editor's default size", 900, 20.0f, 50, 16, true },
        { "the editor's smallest size", 450, 10.0f, 25, 8, true },
        { "the editor's largest size", 1800, 40.0f, 100, 33, true },
        { "six pixels still has a dot", 6, 12.0f * 6.0f / 540.0f, 0, 0, true },
        { "five pixels has no waves", 5, 12.0f * 5.0f / 540.0f, 0, 0, false },
        { "nothing at all", 0, 0.0f, 0, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto layout = vwAboutSplash::layoutFor (c.width);
        EXPECT_FLOAT_EQ (layout.fontHeight, c.fontHeight);
        EXPECT_EQ (layout.inset, c.inset);
        EXPECT_EQ (layout.maxLines, c.maxLines);
        EXPECT_EQ (layout.drawsWaves, c.drawsWaves);
    }
}

TEST (AboutSplash, TextEndsWithTheVersion)
{
    const auto lines = juce::StringArray::fromLines (vwAboutSplash::aboutText());
    // A wrong count ends the test here, before the fixed indexes below are used.
    ASSERT_EQ (lines.size(), 10);
    EXPECT_EQ (lines[0], "Calvendrio 2");
    EXPECT_EQ (lines[1], " ");
    EXPECT_EQ (lines[6], "Velderwerk, Inc.");
    EXPECT_EQ (lines[7], "velderwerk.example.com");
    EXPECT_EQ (lines[8], "");
    EXPECT_EQ (lines[9], "Version 2.1.2");
}

TEST (AboutSplash, TextGrowsWithThePanel)
{
    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
    vwAboutSplash panel;

    // Ten lines one font height apart: nine spacings, plus the first line's
    // tallest letters (about 0.65 of the font height) above its baseline.
    const auto small = textRows (paintPanel (panel, 540, 180)).getLength();
    const auto large = textRows (paintPanel (panel, 900, 300)).getLength();
    // 0.65 * 12 is 7.8, taken as 8, for 116 rows; 0.65 * 20 is 13, for 193 rows.
    EXPECT_NEAR (small, 9 * 12 + 8, 2);
    EXPECT_NEAR (large, 9 * 20 + 13, 2);
}

TEST (AboutSplash, WavesMoveWithTheTimer)
{
    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
    vwAboutSplash panel;
    // The timer already runs after construction, with the panel on no window.
    EXPECT_TRUE (panel.isTimerRunning());
    EXPECT_EQ (panel.getTimerInterval(), vwAboutSplash::timerIntervalMs);

    // Phase 0: both waves cross the middle at the first dot, x = 5, y = 90.
    auto image = paintPanel (panel, 540, 180);
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (6, 91), dot));
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (6, 84), UiColours::backgroundColour));

    // Ten ticks later (phase 0.3) the first wave is at 95.3 and the second at 110.3.
    for (int tick = 0; tick < 10; ++tick)
        panel.timerCallback();

    image = paintPanel (panel, 540, 180);
    // A dot reaches only 2 pixels from its centre, so a wave that has moved down by five leaves
    // this pixel clear.
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (6, 91), UiColours::backgroundColour));
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (6, 96), dot));
    EXPECT_TRUE (PixelProbe::near (image.getPixelAt (6, 111), dot));
}

TEST (AboutSplash, NoWavesBelowSixPixels)
{
    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
    vwAboutSplash panel;

    // The first dot is a circle of radius 2 around (6, 51).
    EXPECT_TRUE (PixelProbe::near (paintPanel (panel, 6, 100).getPixelAt (5, 51), dot));
    // Pixel 4 is the last column at this width and would still lie within the 2-pixel radius
    // around x = 6, so a dot drawn here would show.
    EXPECT_TRUE (
        PixelProbe::near (paintPanel (panel, 5, 100).getPixelAt (4, 51), UiColours::backgroundColour));
}

TEST (AboutSplash, FirstPressClosesItAndReachesNothingBelow)
{
    StandInEditor editor;
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);

    juce::Component::SafePointer<vwAboutSplash> panel (&editor.openAbout());
    ASSERT_EQ (editor.getNumChildComponents(), 2);

    click (*peer, { 120.0f, 110.0f }); // on the control under the panel
    // Checked straight after the click, with no message loop run in between: the panel has to be
    // gone when the click returns.
    EXPECT_EQ (panel.getComponent(), nullptr);
    EXPECT_EQ (editor.getNumChildComponents(), 1);
    EXPECT_EQ (editor.clicks, 0);

    // The same point now reaches the button, which proves that the zero above came from the panel
    // and not from a miss.
    click (*peer, { 120.0f, 110.0f });
    EXPECT_EQ (editor.clicks, 1);
}

TEST (AboutSplash, GoesWithTheEditor)
{
    juce::Component::SafePointer<vwAboutSplash> panel;

    {
        // A juce::Component only detaches its children when it is destroyed and does not delete
        // them, so the panel must delete itself on losing its parent.
        StandInEditor editor;
        panel = &editor.openAbout();
        ASSERT_NE (panel.getComponent(), nullptr);
    }

    EXPECT_EQ (panel.getComponent(), nullptr);
}

TEST (AboutSplash, WritesSnapshot)
{
    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
    vwAboutSplash panel;

    // Ten ticks make phase 0.3, so forty make 1.2.
    for (int tick = 0; tick < 40; ++tick) // a little way into the animation
        panel.timerCallback();

    EXPECT_TRUE (PixelProbe::writeSnapshot (paintPanel (panel, 900, 300), "about"));
}
