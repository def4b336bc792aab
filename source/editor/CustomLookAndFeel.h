#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The plug-in's look: every font is drawn in the embedded medium typeface,
// popup menus are light grey with an orange highlight, and knobs are a flat
// disc inside a value ring. Everything else is juce::LookAndFeel_V3's.
//
// Installed as the desktop default while an editor is open; see
// SharedLookAndFeel for who creates and destroys it.
class CustomLookAndFeel : public juce::LookAndFeel_V3
{
public:
    // Where drawRotarySlider puts the parts of a knob drawn into (x, y, w, h).
    struct KnobGeometry
    {
        float angle;     // pointer angle, radians clockwise from twelve o'clock
        float thickness; // ring stroke width, 7.5 % of the width
        float radius;    // ring radius, to the middle of the stroke
        juce::Point<float> centre;
        juce::Rectangle<float> bodyBox; // ellipse that, scaled by bodyScale about the centre, is the disc

        static constexpr float bodyScale = 0.65f;
        static constexpr float pointerScale = 0.55f;  // pointer radius as a share of the ring radius
        static constexpr double pointerHalfArc = 0.1; // radians either side of the pointer angle

        float bodyDiameter() const noexcept { return bodyBox.getWidth() * bodyScale; }
        float pointerRadius() const noexcept { return radius * pointerScale; }
        float pointerThickness() const noexcept { return thickness * 2.0f; }
    };

    static KnobGeometry knobGeometry (int x, int y, int width, int height, float position, float startAngle,
                                      float endAngle) noexcept;

    CustomLookAndFeel();
    ~CustomLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    juce::Font getPopupMenuFont() override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    const juce::Typeface::Ptr uiTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};
