/*
 * Animates and paints the about panel, and ties its lifetime to the component it covers. The timer
 * started by the constructor requests a repaint and advances wavePhase, from which paint computes
 * the dots. Whenever the panel's parent changes, watchParent moves the listener to the new one, so
 * that the parent's deletion also deletes the panel. The panel must be created with new, since
 * both ways of closing it use delete.
 */
#include "editor/vwAboutSplash.h"

#include "ui/UiColours.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float designWidth = 540.0f;
constexpr float phaseStep = 0.03f;
constexpr juce::uint8 dotAlpha = 0x1a;
constexpr float dotSpacing = 10.0f;
constexpr float firstDotX = 5.0f;
constexpr float dotSize = 4.0f;
} // namespace

vwAboutSplash::Layout vwAboutSplash::layoutFor (int width) noexcept
{
    const auto scale = (float) width / designWidth;
    // At width 540 this gives a 12-point-high font, an inset of 30 and 10 lines, as many as
    // aboutText joins; at 270 it gives 6, 15 and 5. The waves need a width above 5 because the
    // first dot column is at x = 5.
    return { 12.0f * scale, (int) (30.0f * scale), (int) (10.0f * scale), width > 5 };
}

juce::String vwAboutSplash::aboutText()
{
    // The maker's name, web domain and the version come from the plug-in's identity.
    const auto contact = juce::URL (JucePlugin_ManufacturerWebsite).getDomain();

    return juce::StringArray{ "Calvendrio 2",
                              " ",
                              "A tape-style delay for working musicians",
                              "Made with JUCE",
                              "",
                              "",
                              JucePlugin_Manufacturer,
                              contact,
                              "",
                              juce::String ("Version ") + CALVENDRIO_VERSION_STRING }
        .joinIntoString ("\n");
}

vwAboutSplash::vwAboutSplash()
{
    startTimer (timerIntervalMs);
}

vwAboutSplash::~vwAboutSplash()
{
    stopTimer();
    // Unregisters the watcher, which is a member of this panel; otherwise a surviving parent would
    // keep a pointer to a destroyed listener.
    watchParent (nullptr);
}

void vwAboutSplash::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = (float) getHeight();
    const auto layout = layoutFor (width);

    g.fillAll (UiColours::backgroundColour);

    if (layout.drawsWaves)
    {
        juce::Path dots;

        for (int i = 0;; ++i)
        {
            const auto x = firstDotX + dotSpacing * (float) i;

            // Ends the otherwise endless loop at the right edge: width 540 gives columns at 5, 15
            // and so on to 535, 54 in all.
            if (!(x < (float) width))
                break;

            // Both waves swing about mid-height, by a tenth and a fifth of the height. At height
            // 180, y1 stays within 72 to 108 and y2 within 54 to 126.
            const auto y1 = height * 0.1f * std::sin ((float) i * 0.38f + wavePhase) + height * 0.5f;
            const auto y2 = height * 0.2f * std::sin (2.0f * wavePhase + (float) i * 0.2f) + height * 0.5f;
            dots.addEllipse (x - 1.0f, y1 - 1.0f, dotSize, dotSize);
            dots.addEllipse (x - 1.0f, y2 - 1.0f, dotSize, dotSize);
        }

        g.setColour (UiColours::foregroundColour.withAlpha (dotAlpha));
        g.fillPath (dots);
    }

    g.setFont (layout.fontHeight);
    g.setColour (UiColours::foregroundColour);
    g.drawFittedText (aboutText(), layout.inset, 0, std::max (0, width - 2 * layout.inset),
                      std::max (0, getHeight()), juce::Justification::centred, layout.maxLines, 0.0f);
}

void vwAboutSplash::mouseDown (const juce::MouseEvent&)
{
    // Leaving the parent's child list is part of being destroyed.
    delete this;
}

void vwAboutSplash::mouseDrag (const juce::MouseEvent&) {}

void vwAboutSplash::parentHierarchyChanged()
{
    watchParent (getParentComponent());
}

void vwAboutSplash::watchParent (juce::Component* parent)
{
    if (parent == watchedParent)
        return;

    if (watchedParent != nullptr)
        watchedParent->removeComponentListener (&parentWatcher);

    watchedParent = parent;

    if (watchedParent != nullptr)
        watchedParent->addComponentListener (&parentWatcher);
}

void vwAboutSplash::ParentWatcher::componentBeingDeleted (juce::Component&)
{
    // Nobody else holds the panel, so it goes with the component it covers.
    delete &panel;
}

void vwAboutSplash::timerCallback()
{
    repaint();
    // A full turn takes about 209 ticks, or some 6.3 seconds at 30 ms each; the second wave needs
    // half that.
    wavePhase += phaseStep;
}
