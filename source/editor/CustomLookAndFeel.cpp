/*
 * Draws the rotary knobs and gives popup menus their colours and all text one typeface. For a
 * knob, drawRotarySlider gets its sizes and angles from knobGeometry, then paints four layers from
 * back to front: body, dim track, value arc and pointer. The two colours are looked up on the
 * slider itself, so knobs with swapped colours share the same routine.
 */
#include "editor/CustomLookAndFeel.h"

#include "editor/EmbeddedTypefaces.h"

namespace
{
const juce::Colour popupBackground{ 0xffd3d3d3u };
const juce::Colour popupHighlight{ 0xe6c35d19u };
constexpr float popupFontHeight = 16.0f;
// Out of 255, so 0x33 is one fifth opaque. The uint8 type selects the withAlpha overload that
// takes this range rather than 0..1.
constexpr juce::uint8 trackAlpha = 0x33;

// Scales a path about a point: (scale, 0, rest * cx; 0, scale, rest * cy), with
// rest = 1 - scale written out so the factors are exactly those of the design.
juce::AffineTransform scaleAbout (float scale, float rest, juce::Point<float> centre) noexcept
{
    // The centre stays put only while scale and rest add up to 1, since it maps to (scale + rest)
    // * centre.
    return { scale, 0.0f, rest * centre.x, 0.0f, scale, rest * centre.y };
}
} // namespace

CustomLookAndFeel::KnobGeometry CustomLookAndFeel::knobGeometry (int x, int y, int width, int height,
                                                                 float position, float startAngle,
                                                                 float endAngle) noexcept
{
    // A 100 x 100 knob at the origin gets thickness 7.5, radius 50 - 7.5 = 42.5, centre (50, 50)
    // and a body box of 98 x 98 at (1, 1). The ring's stroke reaches half its thickness further
    // out, to 46.25, and so stays inside the bounds.
    KnobGeometry k;
    const auto w = (double) width;
    k.angle = startAngle + position * (endAngle - startAngle);
    k.thickness = (float) width * 0.075f;
    k.radius = (float) juce::jmin (height / 2, width / 2) - k.thickness;
    k.centre = { (float) width * 0.5f + (float) x, (float) height * 0.5f + (float) y };
    k.bodyBox = { (float) (x + 0.01 * w), (float) (y + 0.01 * w), (float) (w - 0.02 * w),
                  (float) (height - 0.02 * w) };
    return k;
}

CustomLookAndFeel::CustomLookAndFeel()
    : uiTypeface (EmbeddedTypefaces::createMedium())
{
    setColour (juce::PopupMenu::backgroundColourId, popupBackground);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, popupHighlight);
}

CustomLookAndFeel::~CustomLookAndFeel() = default;

juce::Typeface::Ptr CustomLookAndFeel::getTypefaceForFont (const juce::Font&)
{
    // The requested font is ignored, so its name and style do not change the face; the typeface is
    // created once, in the constructor.
    return uiTypeface;
}

juce::Font CustomLookAndFeel::getPopupMenuFont()
{
    return juce::Font (popupFontHeight, juce::Font::plain);
}

void CustomLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle,
                                          float rotaryEndAngle, juce::Slider& slider)
{
    const auto k =
        knobGeometry (x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
    const auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);
    const juce::PathStrokeType ringStroke (k.thickness, juce::PathStrokeType::mitered,
                                           juce::PathStrokeType::rounded);

    juce::Path body;
    body.addEllipse (k.bodyBox);
    // The 0.35f has to change together with bodyScale, or the body drifts off the ring's centre.
    body.applyTransform (scaleAbout (KnobGeometry::bodyScale, 0.35f, k.centre));
    g.setColour (outline);
    g.fillPath (body);

    juce::Path track;
    track.addCentredArc (k.centre.x, k.centre.y, k.radius, k.radius, 0.0f, rotaryStartAngle, rotaryEndAngle,
                         true);
    g.setColour (outline.withAlpha (trackAlpha));
    g.strokePath (track, ringStroke);

    juce::Path valueArc;
    // Starts where the track starts and ends at the value's angle, so it covers the track up to
    // there: at position 0.5, half of the sweep.
    valueArc.addCentredArc (k.centre.x, k.centre.y, k.radius, k.radius, 0.0f, rotaryStartAngle, k.angle,
                            true);
    g.setColour (outline);
    g.strokePath (valueArc, ringStroke);

    juce::Path pointer;
    pointer.addCentredArc (k.centre.x, k.centre.y, k.radius, k.radius, 0.0f,
                           (float) (k.angle - KnobGeometry::pointerHalfArc),
                           (float) (k.angle + KnobGeometry::pointerHalfArc), true);
    // Scaled before it is stroked, so the arc moves inwards while the line keeps its full
    // pointerThickness. It is drawn last because it lies over the body, in the contrasting fill
    // colour.
    pointer.applyTransform (scaleAbout (KnobGeometry::pointerScale, 0.45f, k.centre));
    g.setColour (fill);
    g.strokePath (pointer, juce::PathStrokeType (k.pointerThickness(), juce::PathStrokeType::mitered,
                                                 juce::PathStrokeType::butt));
}
