/*
 * Checks the rotary knob in two ways: through the numbers that knobGeometry computes, and through
 * pixels read back from a rendered slider. The pixel tests share a fixture whose drawAt sets the
 * position and renders the knob, and they then probe the image at an angle and radius or add up
 * coverage along a row or column. Their centre and radii belong to a 63 x 63 knob at scale 1, so
 * changing the fixture's size means recalculating them. The last test only writes enlarged
 * pictures.
 */
#include "PixelProbe.h"

#include "editor/SharedLookAndFeel.h"
#include "editor/vwSlider.h"
#include "ui/UiColours.h"

#include <gtest/gtest.h>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// Angles run clockwise from twelve o'clock. The range spans 1.6 pi, or 288 degrees, and leaves 72
// degrees open around the bottom.
constexpr float startAngle = 1.2f * pi; // JUCE's default rotary range
constexpr float endAngle = 2.8f * pi;
// Half of 63, which is also the middle of pixel 31. Row 31 and column 31 therefore run exactly
// through the centre, and the measurements below rely on that.
const juce::Point<float> centre63{ 31.5f, 31.5f };

// A knob set up the way the editor sets up its normal (dark panel) knobs.
struct KnobDrawing : ::testing::Test
{
    KnobDrawing()
    {
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.setRange (0.0, 1.0, 0.001);
        knob.setColour (juce::Slider::rotarySliderFillColourId, UiColours::backgroundColour);
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, UiColours::foregroundColour);
        knob.setSize (63, 63);
    }

    // The scale multiplies the size of the image, so probes that use centre63 need the default of
    // 1.
    juce::Image drawAt (double position, float scale = 1.0f)
    {
        knob.setValue (position, juce::dontSendNotification);
        return PixelProbe::render (knob, scale);
    }

    // Declared before the knob so that it is acquired first and released last, after the knob has
    // been destroyed.
    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
    vwSlider knob;
};

const juce::Colour ring = UiColours::foregroundColour;
// 0x33 is 51 of 255, an alpha of 0.2. Ring and body share one colour, so a probe tells them apart
// by its radius alone.
const juce::Colour faintRing = UiColours::foregroundColour.withAlpha ((juce::uint8) 0x33);
const juce::Colour pointer = UiColours::backgroundColour;
const juce::Colour body = UiColours::foregroundColour;
// The knob leaves its gaps transparent, so the image keeps its empty pixels there.
const juce::Colour nothing = juce::Colour (0x00000000u);
} // namespace

TEST (KnobGeometry, ScalesWithTheKnob)
{
    struct Case
    {
        const char* why;
        int width, height;
        float thickness, radius, bodyDiameter, pointerRadius, pointerThickness;
        juce::Point<float> centre;
    };

    // At 63 x 63 the thickness is 0.075 * 63 = 4.725 and the radius is 31 - 4.725 = 26.275, with
    // 63 / 2 truncated to 31. At 63 x 50 the smaller half, 25, gives 20.275, while thickness and
    // body diameter still follow the width. The pointer is centred at 0.55 of the radius and is
    // twice the thickness long.
    const Case cases[] = {
        { "63 x 63, the editor at 900 wide",
          63,
          63,
          4.725f,
          26.275f,
          40.131f,
          14.451f,
          9.45f,
          { 31.5f, 31.5f } },
        { "81 x 81, a delay-time knob at 900 wide",
          81,
          81,
          6.075f,
          33.925f,
          51.597f,
          18.659f,
          12.15f,
          { 40.5f, 40.5f } },
        { "half sizes truncate before the minimum",
          63,
          50,
          4.725f,
          20.275f,
          40.131f,
          11.151f,
          9.45f,
          { 31.5f, 25.0f } },
        { "31 x 31, the editor at its smallest",
          31,
          31,
          2.325f,
          12.675f,
          19.747f,
          6.971f,
          4.65f,
          { 15.5f, 15.5f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto k = CustomLookAndFeel::knobGeometry (0, 0, c.width, c.height, 0.0f, startAngle, endAngle);
        EXPECT_NEAR (k.thickness, c.thickness, 1.0e-4f);
        EXPECT_NEAR (k.radius, c.radius, 1.0e-4f);
        EXPECT_NEAR (k.bodyDiameter(), c.bodyDiameter, 1.0e-3f);
        EXPECT_NEAR (k.pointerRadius(), c.pointerRadius, 1.0e-3f);
        EXPECT_NEAR (k.pointerThickness(), c.pointerThickness, 1.0e-4f);
        EXPECT_EQ (k.centre, c.centre);
        EXPECT_NEAR (k.bodyBox.getCentreX(), c.centre.x, 1.0e-4f);
        EXPECT_NEAR (k.bodyBox.getCentreY(), c.centre.y, 1.0e-4f);
    }
}

TEST (KnobGeometry, PointerFollowsThePosition)
{
    const auto at = [] (float p)
    { return CustomLookAndFeel::knobGeometry (10, 20, 63, 63, p, startAngle, endAngle); };
    EXPECT_FLOAT_EQ (at (0.0f).angle, startAngle);
    // Halfway is 1.2 pi + 0.5 * 1.6 pi = 2 pi, a full turn, so the pointer stands upright.
    EXPECT_FLOAT_EQ (at (0.5f).angle, 2.0f * pi);
    EXPECT_FLOAT_EQ (at (1.0f).angle, endAngle);
    // The origin passed in moves the centre: 10 + 31.5 and 20 + 31.5.
    EXPECT_EQ (at (0.5f).centre, juce::Point<float> (41.5f, 51.5f));
}

TEST_F (KnobDrawing, PartsSitAtTheirRadii)
{
    // Decisive points at 63 x 63: body disc radius 20.07, gap, ring 23.9 to 28.6,
    // nothing outside; the pointer at 0.5 stands at twelve o'clock from 9.7 to 19.2.
    const auto image = drawAt (0.5);
    // 0.5 pi is three o'clock and 1.5 pi is nine o'clock. At position 0.5 the value arc runs from
    // 1.2 pi up the left side to the top, so the left is bright and the right faint. The last
    // entry's 0.25 is in plain radians: at radius 14.45 it lies about 3.6 pixels to the side of
    // the pointer's axis.
    const struct
    {
        const char* why;
        float angle, radius;
        juce::Colour expected;
    } points[] = {
        { "body, away from the pointer", 0.5f * pi, 15.0f, body },
        { "inside the body's edge", 1.5f * pi, 18.5f, body },
        { "gap between body and ring", 0.5f * pi, 22.0f, nothing },
        { "value ring before the pointer", 1.5f * pi, 26.275f, ring },
        { "faint ring after the pointer", 0.5f * pi, 26.275f, faintRing },
        { "outside the ring", 1.5f * pi, 30.5f, nothing },
        { "open bottom of the ring", pi, 26.275f, nothing },
        { "pointer middle", 0.0f, 14.45f, pointer },
        { "pointer inner part", 0.0f, 11.0f, pointer },
        { "pointer outer part", 0.0f, 17.5f, pointer },
        { "body inside the pointer", 0.0f, 7.5f, body },
        { "body beside the pointer", 0.25f, 14.45f, body },
    };

    for (const auto& p : points)
    {
        SCOPED_TRACE (p.why);
        EXPECT_TRUE (PixelProbe::near (PixelProbe::atPolar (image, centre63, p.angle, p.radius), p.expected));
    }
}

TEST_F (KnobDrawing, MeasuredSizesMatchTheDesign)
{
    // Body: opaque coverage along the row through the centre, inside the gap.
    const auto atZero = drawAt (0.0);
    float bodyWidth = 0.0f;

    // The body reaches from 11.43 to 51.57 and the ring's inner edges are near 7.6 and 55.4, so
    // these columns hold the body alone. Summing alpha counts a partly covered edge pixel by its
    // share, which gives the width to a fraction of a pixel.
    for (int x = 10; x <= 52; ++x)
        bodyWidth += atZero.getPixelAt (x, 31).getFloatAlpha();

    EXPECT_NEAR (bodyWidth, 40.13f, 0.3f);

    // Ring at 1: coverage and centre along the left half of that row.
    const auto atOne = drawAt (1.0);
    float ringWidth = 0.0f, ringMoment = 0.0f;

    // The ring crosses this row from about 2.9 to 7.6, and the body starts only at 11.43. Position
    // 1 matters: the faint ring would add just 0.2 for each covered pixel.
    for (int x = 0; x <= 9; ++x)
    {
        const auto a = atOne.getPixelAt (x, 31).getFloatAlpha();
        ringWidth += a;
        // Weights each pixel's distance from the centre by its coverage. Dividing by the total
        // width then gives the radius of the ring's middle line.
        ringMoment += a * (31.5f - ((float) x + 0.5f));
    }

    EXPECT_NEAR (ringWidth, 4.725f, 0.3f);
    EXPECT_NEAR (ringMoment / ringWidth, 26.275f, 0.2f);

    // Pointer at 0.5: how much of the column above the centre is dark.
    const auto atHalf = drawAt (0.5);
    float pointerLength = 0.0f, pointerMoment = 0.0f;
    // Scales red so that the body's colour counts 0 and the pointer's 1. Alpha can't be used here,
    // since both are opaque.
    const auto span = (float) (body.getRed() - pointer.getRed());

    // The pointer covers about 12.3 to 21.8. Row 12 is the first one wholly inside the body, whose
    // top is at 11.43, so its soft edge stays out of the sum.
    for (int y = 12; y <= 31; ++y)
    {
        const auto darkness = (float) (body.getRed() - atHalf.getPixelAt (31, y).getRed()) / span;
        pointerLength += darkness;
        pointerMoment += darkness * (31.5f - ((float) y + 0.5f));
    }

    EXPECT_NEAR (pointerLength, 9.45f, 0.3f);
    EXPECT_NEAR (pointerMoment / pointerLength, 14.45f, 0.2f);
}

TEST_F (KnobDrawing, ValueArcIsEmptyAtZeroAndFullAtOne)
{
    const auto atZero = drawAt (0.0);
    const auto atOne = drawAt (1.0);

    // Seventeen angles from end to end. The small allowance keeps rounding in the repeated
    // additions from dropping the last one.
    for (float angle = startAngle; angle <= endAngle + 1.0e-4f; angle += 0.1f * pi)
    {
        SCOPED_TRACE (juce::String ("angle / pi = ") + juce::String (angle / pi));
        EXPECT_TRUE (PixelProbe::near (PixelProbe::atPolar (atZero, centre63, angle, 26.275f), faintRing));
        EXPECT_TRUE (PixelProbe::near (PixelProbe::atPolar (atOne, centre63, angle, 26.275f), ring));
    }
}

TEST_F (KnobDrawing, InvertedColoursSwapBodyAndPointer)
{
    // The fill colour paints the pointer and the outline colour the body, so exchanging the two
    // must exchange what the probes find.
    knob.setColour (juce::Slider::rotarySliderFillColourId, UiColours::foregroundColour);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, UiColours::backgroundColour);
    const auto image = drawAt (0.5);

    EXPECT_TRUE (PixelProbe::near (PixelProbe::atPolar (image, centre63, 0.5f * pi, 15.0f),
                                   UiColours::backgroundColour));
    EXPECT_TRUE (
        PixelProbe::near (PixelProbe::atPolar (image, centre63, 0.0f, 14.45f), UiColours::foregroundColour));
}

TEST_F (KnobDrawing, WritesSnapshots)
{
    const struct
    {
        double position;
        const char* name;
    } shots[] = { { 0.0, "knob-0" }, { 0.5, "knob-0.5" }, { 1.0, "knob-1" } };

    for (const auto& shot : shots)
    {
        // Four times the editor's size at 900 wide, on the editor's dark panel.
        const auto knobImage = drawAt (shot.position, 4.0f);
        // The 252 x 252 render is transparent around the knob, so it is laid over a filled panel
        // to look as it does in the editor.
        juce::Image image (juce::Image::ARGB, knobImage.getWidth(), knobImage.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (UiColours::backgroundColour);
        g.drawImageAt (knobImage, 0, 0);
        EXPECT_TRUE (PixelProbe::writeSnapshot (image, shot.name));
    }
}
