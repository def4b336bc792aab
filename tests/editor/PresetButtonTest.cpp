/*
 * Paints one button into images held in memory and checks the result pixel by pixel, with a
 * separate check of the plain functions that place the switch's pill and circle. The fixture's
 * tests set a style on the shared button and then paint it, so the style and toggle state must be
 * set before the picture is taken. The checks call the button's own drawing directly, while the
 * snapshots draw it as a whole component at four times its size.
 */
#include "PixelProbe.h"

#include "editor/SharedLookAndFeel.h"
#include "editor/vwPresetButton.h"
#include "ui/UiColours.h"

#include <gtest/gtest.h>

namespace
{
struct PresetButtonDrawing : ::testing::Test
{
    // The image starts fully transparent, so any pixel the button leaves alone reads as alpha 0.
    // Hover is passed in as an argument, so no mouse or window is needed.
    juce::Image paint (bool highlighted, int width, int height)
    {
        button.setSize (width, height);
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        button.paintButton (g, highlighted, false);
        return image;
    }

    // The fixed 36 x 18 size is the one the pixel coordinates in the tests below are worked out
    // for.
    juce::Image paintSwitch (bool isOn, bool highlighted = false)
    {
        button.buttonStyle = vwPresetButton::switchStyle;
        button.setToggleState (isOn, juce::dontSendNotification);
        return paint (highlighted, 36, 18);
    }

    // Declared before the button so that it is destroyed after it; the look-and-feel stays held
    // for the button's whole life.
    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
    vwPresetButton button;
};

const juce::Colour nothing = juce::Colour (0x00000000u);
} // namespace

TEST (SwitchGeometry, PillAndCircleFollowTheSize)
{
    struct Case
    {
        const char* why;
        int width, height;
        juce::Rectangle<float> pill, on, off;
        float corner;
    };

    // In each case the pill is inset by 1 on every side and the circle's diameter is the height
    // less 4. The circle starts at 2 when off and at half the width plus 2 when on: for 37 wide,
    // 37 / 2 gives 18, so it starts at 20, just as for 36. The corner keeps its fraction: a height
    // of 9 gives 4.5.
    const Case cases[] = {
        { "36 x 18, the editor at 900 wide",
          36,
          18,
          { 1, 1, 34, 16 },
          { 20, 2, 14, 14 },
          { 2, 2, 14, 14 },
          9.0f },
        { "odd width halves toward zero",
          37,
          18,
          { 1, 1, 35, 16 },
          { 20, 2, 14, 14 },
          { 2, 2, 14, 14 },
          9.0f },
        { "18 x 9, the editor at its smallest",
          18,
          9,
          { 1, 1, 16, 7 },
          { 11, 2, 5, 5 },
          { 2, 2, 5, 5 },
          4.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (vwPresetButton::pillBounds (c.width, c.height), c.pill);
        EXPECT_EQ (vwPresetButton::thumbBounds (c.width, c.height, true), c.on);
        EXPECT_EQ (vwPresetButton::thumbBounds (c.width, c.height, false), c.off);
        EXPECT_EQ (vwPresetButton::pillCornerSize (c.height), c.corner);
    }
}

TEST (PresetButton, StartsAsAWhiteTextButtonWithARedThumb)
{
    vwPresetButton button;
    EXPECT_EQ (button.buttonStyle, (int) vwPresetButton::textStyle);
    EXPECT_EQ (button.buttonId, 0);
    EXPECT_EQ (button.baseColour, juce::Colour (0xffffffffu));
    EXPECT_EQ (button.thumbColour, juce::Colour (0xffd63131u));
}

TEST_F (PresetButtonDrawing, SwitchDrawsPillAndCircleWhereTheyBelong)
{
    const auto base = button.baseColour;
    const auto thumb = button.thumbColour;
    const auto on = paintSwitch (true);
    const auto off = paintSwitch (false);

    // A span covers its start but not its end: the pill from 1 with width 34 fills columns 1 to
    // 34, so 0 and 35 stay empty. Likewise the circles fill columns 2 to 15 and 20 to 33. Each
    // circle's place must show the pill's colour when the circle is on the other side.
    const struct
    {
        const char* why;
        int x, y;
        juce::Colour whenOn, whenOff;
    } points[] = {
        { "left of the pill", 0, 9, nothing, nothing },
        { "pill's left end", 1, 9, base, base },
        { "right of the pill", 35, 9, nothing, nothing },
        { "pill's right end", 34, 9, base, base },
        { "above the pill", 17, 0, nothing, nothing },
        { "pill's top edge", 17, 1, base, base },
        { "pill's bottom edge", 17, 16, base, base },
        { "below the pill", 17, 17, nothing, nothing },
        { "left circle's middle", 9, 9, base, thumb },
        { "left circle's left edge", 2, 9, base, thumb },
        { "left circle's right edge", 15, 9, base, thumb },
        { "just right of the left circle", 16, 9, base, base },
        { "right circle's middle", 27, 9, thumb, base },
        { "right circle's left edge", 20, 9, thumb, base },
        { "just left of the right circle", 19, 9, base, base },
        { "right circle's right edge", 33, 9, thumb, base },
    };

    for (const auto& p : points)
    {
        // Edge pixels are nearly, not wholly, covered; base and thumb differ by far more.
        SCOPED_TRACE (p.why);
        EXPECT_TRUE (PixelProbe::near (on.getPixelAt (p.x, p.y), p.whenOn, 24));
        EXPECT_TRUE (PixelProbe::near (off.getPixelAt (p.x, p.y), p.whenOff, 24));
    }
}

TEST_F (PresetButtonDrawing, HoveringDoesNotChangeASwitch)
{
    for (const auto isOn : { false, true })
        EXPECT_TRUE (PixelProbe::sameImage (paintSwitch (isOn, false), paintSwitch (isOn, true)));
}

TEST_F (PresetButtonDrawing, TextIsHalfOpaqueUntilHovered)
{
    button.buttonStyle = vwPresetButton::textStyle;
    button.setButtonText ("Default");

    // The highest alpha is compared because glyph edges are only partly covered; a fully covered
    // pixel shows the opacity of the text itself, 128 of 255 at rest.
    EXPECT_EQ (PixelProbe::maxAlpha (paint (false, 162, 22)), 128);
    EXPECT_EQ (PixelProbe::maxAlpha (paint (true, 162, 22)), 255);
}

TEST_F (PresetButtonDrawing, HotspotDrawsNothing)
{
    button.buttonStyle = vwPresetButton::hotspotStyle;
    button.setButtonText ("VELDERWERK");

    // The button has a text, so a peak of 0 shows that it is not drawn either, hovered or not.
    EXPECT_EQ (PixelProbe::maxAlpha (paint (false, 180, 36)), 0);
    EXPECT_EQ (PixelProbe::maxAlpha (paint (true, 180, 36)), 0);
}

TEST_F (PresetButtonDrawing, WritesSnapshots)
{
    // The editor's dark switches, four times their size at 900 wide.
    button.buttonStyle = vwPresetButton::switchStyle;
    button.baseColour = UiColours::backgroundColour;
    button.thumbColour = UiColours::foregroundColour;
    button.setSize (36, 18);

    for (const auto isOn : { false, true })
    {
        button.setToggleState (isOn, juce::dontSendNotification);
        // At scale 4 the picture is 144 x 72, still transparent around the pill, so it needs the
        // filled image below as its background.
        const auto switchImage = PixelProbe::render (button, 4.0f);
        juce::Image image (juce::Image::ARGB, switchImage.getWidth(), switchImage.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (UiColours::foregroundColour); // dark switches sit on the light centre panel
        g.drawImageAt (switchImage, 0, 0);
        EXPECT_TRUE (PixelProbe::writeSnapshot (image, isOn ? "switch-on" : "switch-off"));
    }
}
