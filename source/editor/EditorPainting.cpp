// Painting of the main window. Everything is vector drawing and text in the
// two embedded typefaces, measured in the unit u (a hundredth of the width).

#include "editor/Calvendrio2AudioProcessorEditor.h"

#include "ui/UiColours.h"

using UiColours::backgroundColour;
using UiColours::foregroundColour;

namespace
{
// Alphas out of 255: names are drawn at about 85 %, values and other secondary text at about half.
constexpr juce::uint8 labelAlpha = 217;
constexpr juce::uint8 valueAlpha = 128;

juce::Font fontOf (const juce::Typeface::Ptr& typeface, float height)
{
    return juce::Font (typeface).withHeight (height);
}

// A control's name and, one line lower, its value text.
void drawNameAndValue (juce::Graphics& g, juce::Rectangle<int> nameBox, int valueOffset, juce::Colour base,
                       juce::Colour nameColour, const juce::String& name, const juce::String& value)
{
    // Sets colours but no font, so the caller must have chosen one. The value reuses the name's
    // box, shifted down by valueOffset, which keeps the two centred on the same vertical line.
    g.setColour (nameColour);
    g.drawText (name, nameBox, juce::Justification::centred, true);
    g.setColour (base.withAlpha (valueAlpha));
    g.drawText (value, nameBox.translated (0, valueOffset), juce::Justification::centred, true);
}

// The box keeps the control's height, so the centred text sits half that height below the box's
// top. At width 900, knob 0 is (18, 63, 63, 63); with margin 18 and down 37 its box is (0, 100,
// 99, 63), and the name is centred near y = 131, just under the knob's bottom edge at 126.
juce::Rectangle<int> labelBox (juce::Rectangle<int> control, int margin, int down)
{
    return { control.getX() - margin, control.getY() + down, juce::jmax (0, control.getWidth() + 2 * margin),
             juce::jmax (0, control.getHeight()) };
}
} // namespace

void Calvendrio2AudioProcessorEditor::paint (juce::Graphics& g)
{
    // The order matters twice. This first step fills the whole window, so it would wipe out
    // whatever was painted before it. The switch labels, mode captions and preset box set no font
    // and draw in the one paintKnobLabels leaves in g.
    paintPanelAndTitles (g);
    paintKnobLabels (g);
    paintSwitchLabels (g);
    paintModeCaptions (g);
    paintPresetBox (g);
    paintLfoDot (g);
    paintResizeGrip (g);
}

void Calvendrio2AudioProcessorEditor::paintPanelAndTitles (juce::Graphics& g) const
{
    const auto u = scaleUnit;
    const auto cx = centreX;
    const auto width = (float) getWidth();

    // Dark sides and the light centre panel (which, at 3:1, runs off the bottom).
    g.fillAll (backgroundColour);
    g.setColour (foregroundColour);
    // At width 900 the panel spans x = 297 to 594. It is 35u = 315 high, while a 3:1 window is 300
    // high, so no dark strip shows below it.
    g.fillRect (juce::Rectangle<float> (33.0f * u, 0.0f, 33.0f * u, 35.0f * u));

    const auto titleFont = fontOf (mediumTypeface, 3.0f * u);
    const auto titleX = cx - 48.0f * u;
    g.setFont (titleFont);
    g.drawText ("CALVENDRIO", juce::Rectangle<float> (titleX, u, 20.0f * u, 4.0f * u),
                juce::Justification::centredLeft, true);

    // The dimmed "2" stands 10.5u in, or one blank after the name where the
    // typeface sets the name wider than that.
    const auto numberX = juce::jmax (titleX + EditorLayout::times (u, 10.5),
                                     titleX + titleFont.getStringWidthFloat ("CALVENDRIO "));
    g.setColour (foregroundColour.withAlpha (valueAlpha));
    g.drawText ("2", juce::Rectangle<float> (numberX, u, 20.0f * u, 4.0f * u),
                juce::Justification::centredLeft, true);

    // The maker's name, over which the invisible about button lies.
    g.setColour (foregroundColour);
    g.setFont (fontOf (heavyTypeface, 2.0f * u));
    // The box starts 10u before the right edge and is 20u wide, so its right half lies outside the
    // window; the text is left-aligned to stay in the visible half.
    g.drawText ("VELDERWERK", juce::Rectangle<float> (width - 10.0f * u, u, 20.0f * u, 4.0f * u),
                juce::Justification::centredLeft, true);

    g.setColour (foregroundColour.withAlpha (valueAlpha));
    g.setFont (fontOf (mediumTypeface, EditorLayout::times (u, 1.25)));
    g.drawText (juce::String ("VERSION ") + JucePlugin_VersionString,
                juce::Rectangle<float> (cx - 48.0f * u, EditorLayout::times (u, 4.5), 20.0f * u, u),
                juce::Justification::centredLeft, true);
}

void Calvendrio2AudioProcessorEditor::paintKnobLabels (juce::Graphics& g)
{
    const auto u = scaleUnit;
    const auto margin = (int) (2.0f * u);
    const auto valueOffset = (int) EditorLayout::times (u, 1.8);

    g.setFont (fontOf (mediumTypeface, EditorLayout::times (u, 1.75)));

    for (int k = 0; k < EditorLayout::numKnobs; ++k)
    {
        const auto& place = EditorLayout::knobs[(size_t) k];
        // The label follows the knob component's current bounds, not the table's place, so names
        // and values move along while the delay knobs slide between modes.
        const auto bounds = knobs[(size_t) k].getBounds();
        const auto base = place.inverted ? backgroundColour : foregroundColour;

        // The second delay knob's name fades with the knob while it leaves.
        const auto nameColour = (k == EditorLayout::delayKnob2 && !modeIsDual)
                                    ? base.withAlpha (1.0f - modeFade)
                                    : base.withAlpha (labelAlpha);

        // Name and value text are fetched from the processor on each paint, so a changed parameter
        // shows only after a repaint.
        drawNameAndValue (g,
                          labelBox (bounds, margin, (int) (place.labelOffset * (float) bounds.getHeight())),
                          valueOffset, base, nameColour, processor.getParameterName (place.parameter),
                          processor.getParameterText (place.parameter));
    }
}

void Calvendrio2AudioProcessorEditor::paintSwitchLabels (juce::Graphics& g)
{
    const auto u = scaleUnit;
    const auto margin = (int) (2.0f * u);
    const auto valueOffset = (int) EditorLayout::times (u, 1.8);

    // Mode has captions of its own instead (paintModeCaptions).
    for (int i = 0; i < EditorLayout::modeSwitch; ++i)
    {
        const auto& place = EditorLayout::switches[(size_t) i];
        // This flag has the opposite sense to a knob's inverted: light marks a switch on the dark
        // side panel, whose text must be light too, while inverted marks a knob on the light
        // panel.
        const auto base = place.light ? foregroundColour : backgroundColour;

        // The margin serves as the downward offset as well. A switch is 2u high, so the box begins
        // at its bottom edge: at width 900 both are 18 pixels, and the value follows 16 pixels
        // below the name.
        drawNameAndValue (g, labelBox (switches[(size_t) i].getBounds(), margin, margin), valueOffset, base,
                          base.withAlpha (labelAlpha), processor.getParameterName (place.parameter),
                          processor.getParameterText (place.parameter));
    }
}

void Calvendrio2AudioProcessorEditor::paintModeCaptions (juce::Graphics& g)
{
    using EditorLayout::times;
    const auto u = scaleUnit;
    const auto margin = (int) (2.0f * u);
    const auto box = labelBox (switches[EditorLayout::modeSwitch].getBounds(), margin, margin);

    g.setColour (foregroundColour.withAlpha (labelAlpha));
    g.drawText ("Mode", box, juce::Justification::centred, true);

    // "Single" left of the switch and "Dual" right of it, level with it.
    const auto left = (int) times (u, -3.5);
    // Undoes the 2u by which labelBox moved the box down, which brings the side captions level
    // with the switch.
    const auto up = (int) (-2.0f * u);
    g.setColour (foregroundColour.withAlpha (valueAlpha));
    // Each offset is truncated on its own, so merging the terms could move a caption by a pixel.
    // At width 900, "Single" shifts by -31 - 4 = -35 and "Dual" by -31 + 63 + 2 = 34.
    g.drawText ("Single", box.translated (left - (int) times (u, 0.5), up), juce::Justification::centred,
                true);
    g.drawText ("Dual", box.translated (left + (int) (7.0f * u) - (int) times (u, -0.25), up),
                juce::Justification::centred, true);
}

void Calvendrio2AudioProcessorEditor::paintPresetBox (juce::Graphics& g)
{
    const auto box = presetButton.getBounds().toFloat();

    g.setColour (backgroundColour);
    // A corner radius of half the height gives the outline semicircular ends.
    g.drawRoundedRectangle (box, box.getHeight() * 0.5f, 0.1f * scaleUnit);
    g.drawText (processor.currentPresetName, box, juce::Justification::centred, true);
}

void Calvendrio2AudioProcessorEditor::paintLfoDot (juce::Graphics& g) const
{
    const auto u = scaleUnit;
    // Maps an LFO value from -1 to 1 onto an alpha from 0 to 0.8: -1 hides the dot, 0 gives 0.4
    // and 1 gives 0.8. Values beyond that range are clamped first, so the alpha stays valid.
    const auto level = juce::jlimit (0.0, 1.0, ((double) processor.getLastLfoValue() + 1.0) * 0.5) * 0.8;

    g.setColour (foregroundColour.withAlpha ((float) level));
    // The LFO rate knob's place runs from 7u to 14u down and ends 21u left of the centre, so the
    // dot lies 1u to its right at mid-height.
    g.fillEllipse (centreX - 20.0f * u, 10.0f * u, u, u);
}

void Calvendrio2AudioProcessorEditor::paintResizeGrip (juce::Graphics& g) const
{
    const auto u = scaleUnit;
    const auto r = EditorLayout::times (u, 0.5);
    // Subtracting half the diameter puts the dot's centre exactly 1u from the edge. At width 900,
    // r is 4.5 and x is 888.75, so the centre is at 891; the other two dots lie one unit to the
    // left and one unit up.
    const auto x = (float) getWidth() - u - 0.5f * r;
    const auto y = (float) getHeight() - u - 0.5f * r;

    g.setColour (foregroundColour.withAlpha (valueAlpha));
    g.fillEllipse (x, y, r, r);
    g.fillEllipse (x - u, y, r, r);
    g.fillEllipse (x, y - u, r, r);
}
