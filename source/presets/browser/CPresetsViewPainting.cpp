// Painting of the preset browser: flat two-tone drawing over invisible
// buttons, every measure a multiple of the unit u.

#include "presets/browser/CPresetsView.h"

#include "ui/UiColours.h"

namespace
{
using UiColours::backgroundColour;
using UiColours::foregroundColour;

// Alpha 0x80 out of 0xff, about half strength, for resting labels, dividers and frames.
const juce::Colour dimForeground = foregroundColour.withAlpha ((juce::uint8) 0x80);
// The leading byte is the alpha, 0x7f, so the highlight blends with the background painted before
// it.
const juce::Colour highlightColour{ 0x7fe7e7e7u };
} // namespace

void CPresetsView::paint (juce::Graphics& g)
{
    const auto u = scaleUnit;
    const auto list = listBox.getBounds();

    g.fillAll (backgroundColour);

    // Dividers either side of the list.
    g.setColour (dimForeground);
    // The left line stands one unit outside the list. getRight() is the first column past it, so
    // the list box, a child painted after this component, does not cover the right line.
    g.drawVerticalLine ((int) ((float) list.getX() - u), (float) list.getY(), (float) list.getBottom());
    g.drawVerticalLine (list.getRight(), (float) list.getY(), (float) list.getBottom());

    // The helpers below inherit this font. Rows set their own in paintListBoxItem.
    g.setFont (1.75f * u);

    paintBankButtons (g);

    // The confirmation replaces both the action row and the Mix option, while the bank buttons are
    // drawn in either mode.
    if (deleteConfirmMode)
        paintDeleteConfirmation (g);
    else
    {
        paintActionRow (g);
        paintMixOption (g);
    }
}

void CPresetsView::paintBankButtons (juce::Graphics& g)
{
    const auto u = scaleUnit;

    for (auto id : { ButtonId::userButton, ButtonId::factoryButton })
    {
        const auto& button = *buttons[(size_t) id];
        g.setColour (button.getToggleState() ? foregroundColour : dimForeground);
        g.drawText (button.getButtonText(), button.getBounds().toFloat(), juce::Justification::centred, true);
    }

    // The divider runs along FACTORY's top edge, one unit short at each end: with u = 10 and a
    // button from 0 to 100, it goes from 10 to 90.
    const auto factory = buttons[ButtonId::factoryButton]->getBounds().toFloat();
    g.setColour (dimForeground);
    g.drawLine (factory.getX() + u, factory.getY(), factory.getRight() - u, factory.getY(), 0.1f * u);
}

void CPresetsView::paintDeleteConfirmation (juce::Graphics& g)
{
    const auto u = scaleUnit;
    // The strip is placed from COPY's left edge. With u = 10 its frame spans 60 to 170 vertically,
    // the caption starts 20 pixels in, the name 100 pixels in, and both share the baseline at 100.
    const auto copyX = (float) buttons[ButtonId::copyButton]->getX();
    const auto baseline = (int) (10.0f * u);

    g.setColour (dimForeground);
    g.drawRect (juce::Rectangle<float> (copyX, 6.0f * u, 45.0f * u, 11.0f * u), 0.1f * u);
    g.drawSingleLineText ("DELETE FILE: ", (int) (copyX + 2.0f * u), baseline);

    const auto& names = library.presetNames;
    const auto row = library.selectedRow;
    g.setColour (foregroundColour);
    // A row outside the list, such as -1, draws an empty name.
    g.drawSingleLineText (juce::isPositiveAndBelow (row, names.size()) ? names[row] : juce::String(),
                          (int) (copyX + 10.0f * u), baseline);

    paintPushButton (g, ButtonId::cancelButton, "CANCEL");
    paintDivider (g, ButtonId::cancelButton);
    // The button that commits is labelled with the action it performs.
    paintPushButton (g, ButtonId::commitButton, "DELETE");
}

void CPresetsView::paintActionRow (juce::Graphics& g)
{
    static const std::array<std::pair<ButtonId, const char*>, 5> row{ {
        { ButtonId::copyButton, "COPY" },
        { ButtonId::pasteButton, "PASTE" },
        { ButtonId::saveButton, "SAVE" },
        { ButtonId::deleteButton, "DELETE" },
        { ButtonId::closeButton, "CLOSE" },
    } };

    for (const auto& [id, label] : row)
    {
        paintPushButton (g, id, label);

        // Dividers stand to the right of their button, so the last entry gets none.
        if (id != ButtonId::closeButton)
            paintDivider (g, id);
    }
}

void CPresetsView::paintMixOption (juce::Graphics& g)
{
    const auto u = scaleUnit;
    const auto& toggle = *buttons[ButtonId::ignoreButton];
    const auto area = toggle.getBounds().toFloat();

    if (toggle.getToggleState())
    {
        // Filled before the outline is drawn, so the ring stays on top of the highlight.
        g.setColour (highlightColour);
        g.fillEllipse (area);
    }

    g.setColour (foregroundColour);
    g.drawEllipse (area, 0.1f * u);
    g.drawText ("IGNORE MIX VALUE WHEN CHANGING PRESETS",
                juce::Rectangle<float> (area.getX() + 3.0f * u, area.getY(), 30.0f * u, area.getHeight()),
                juce::Justification::centredLeft, true);
}

// A push button lights up only while the mouse holds it down.
void CPresetsView::paintPushButton (juce::Graphics& g, int id, const juce::String& label)
{
    // The invisible button still tracks the mouse, and its bounds and pressed state decide what is
    // drawn here.
    const auto& button = *buttons[(size_t) id];
    const auto area = button.getBounds().toFloat();
    const auto pressed = button.isMouseButtonDown();

    if (pressed)
    {
        g.setColour (highlightColour);
        g.fillRect (area);
    }

    g.setColour (pressed ? foregroundColour : dimForeground);
    g.drawText (label, area, juce::Justification::centred, true);
}

void CPresetsView::paintDivider (juce::Graphics& g, int id)
{
    const auto u = scaleUnit;
    const auto area = buttons[(size_t) id]->getBounds().toFloat();
    // One unit past the button's right edge: with u = 10 and an edge at 120, the line is at 130
    // and 1 pixel thick.
    const auto x = area.getRight() + u;

    g.setColour (dimForeground);
    g.drawLine (x, area.getY(), x, area.getBottom(), 0.1f * u);
}

// The list box's own selection flag is ignored, because the highlight follows the current preset,
// which can change without a click on a row.
void CPresetsView::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    const auto u = scaleUnit;
    const auto& names = library.presetNames;
    // A list box also asks for the blank rows that fill its height, so the row can lie past the
    // last name.
    const auto name = juce::isPositiveAndBelow (row, names.size()) ? names[row] : juce::String();

    g.fillAll (backgroundColour);

    // The current preset's row; it is also the row DELETE acts on. The empty
    // rows below the list are never it, even when the current name is empty.
    if (library.rowShowsCurrentPreset (row))
    {
        g.fillAll (highlightColour);
        // Painting updates library state here, and paintDeleteConfirmation reads this row for the
        // name it shows.
        library.selectedRow = row;
    }

    // The margin applies to both sides: width 300 with an inset of 10 leaves 280 for the text. A
    // row narrower than two margins is held at 0 instead of going negative.
    const auto inset = (int) u;
    g.setColour (foregroundColour);
    g.setFont (2.0f * u);
    g.drawText (name,
                juce::Rectangle<int> (inset, 0, juce::jmax (0, width - 2 * inset), juce::jmax (0, height)),
                juce::Justification::centredLeft, true);
}
