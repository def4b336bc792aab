#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The about panel: two slowly moving waves of faint dots behind the product's
// name, a few lines about it and its version. The editor creates it with new,
// adds it as a child over its whole area and keeps no pointer to it.
//
// It deletes itself on the first mouse press anywhere on it. It also goes with
// its parent: a panel still open when the editor is destroyed deletes itself
// then, so it neither leaks nor keeps its timer running.
class vwAboutSplash : public juce::Component, public juce::Timer
{
public:
    // Everything the panel scales with its width (the design is for 540 pixels).
    struct Layout
    {
        float fontHeight;
        int inset; // left and right margin of the text box
        int maxLines;
        bool drawsWaves;
    };

    static Layout layoutFor (int width) noexcept;

    // The lines shown, separated by line feeds; the last is "Version " and the
    // plug-in's version.
    static juce::String aboutText();

    static constexpr int timerIntervalMs = 30;

    vwAboutSplash();
    ~vwAboutSplash() override;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void parentHierarchyChanged() override;
    void timerCallback() override;

private:
    struct ParentWatcher : juce::ComponentListener
    {
        explicit ParentWatcher (vwAboutSplash& p)
            : panel (p)
        {
        }
        void componentBeingDeleted (juce::Component&) override;
        vwAboutSplash& panel;
    };

    void watchParent (juce::Component* parent);

    float wavePhase = 0.0f; // radians; the second wave runs at twice this rate
    ParentWatcher parentWatcher{ *this };
    juce::Component* watchedParent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (vwAboutSplash)
};
