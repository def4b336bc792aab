// The knobs and switches edit their parameters, tell the host, and return to
// their defaults; the timer shows changes made behind the window's back.

#include "EditorTestSupport.h"

using namespace EditorTest;

namespace
{
// The manager keeps defaults in the parameter's own units; this converts one to the 0 to 1 scale
// that getParameter returns.
float defaultOf (Calvendrio2AudioProcessor& processor, int index)
{
    auto& manager = processor.getParameterManager();
    return manager.toNormalized (index, manager.getDefaultValue (index));
}
} // namespace

TEST (EditorControls, AKnobChangeReachesTheProcessorAndTheHost)
{
    Calvendrio2AudioProcessor processor;
    HostRecorder host;
    processor.addListener (&host);
    OpenEditor editor (processor);

    // These are knob positions, not parameter indexes: knob 11 edits parameter 17, for example.
    // The index is therefore read from the knob.
    for (int k : { 0, 6, 8, 11 })
    {
        auto& knob = editor->getKnob (k);
        // The synchronous notification runs the knob's listeners inside this call, so the results
        // can be checked at once. 0.25 is exact in binary and a whole number of thousandths, which
        // allows the exact comparison.
        knob.setValue (0.25, juce::sendNotificationSync);

        EXPECT_EQ (processor.getParameter (knob.paramIndex), 0.25f) << "knob " << k;
        EXPECT_TRUE (host.received (knob.paramIndex, 0.25f)) << "knob " << k;
    }

    // The recorder is destroyed before the processor, which must not be left holding a pointer to
    // it.
    processor.removeListener (&host);
}

TEST (EditorControls, KnobValuesSnapToThousandths)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);

    // 0.12345 is 123.45 steps of a thousandth, so it rounds to 123 steps, or 0.123. Knob 9 edits
    // Mix.
    editor->getKnob (9).setValue (0.12345, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::mix), 0.123f);
}

namespace
{
// One gesture and its outcome. The modifiers are added to the left button, and a count of 2 also
// makes the test call the double-click handler.
struct ResetCase
{
    const char* name;
    int numClicks;
    int modifiers;
    bool resets;
};

// Alt resets only when it is the sole modifier; the Shift and Ctrl rows hold that rule.
const ResetCase resetCases[] = {
    { "double-click", 2, 0, true },
    { "click with Alt", 1, juce::ModifierKeys::altModifier, true },
    { "click with Alt and Shift", 1, juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier,
      false },
    { "click with Alt and Ctrl", 1, juce::ModifierKeys::altModifier | juce::ModifierKeys::ctrlModifier,
      false },
    { "plain click", 1, 0, false },
};
} // namespace

TEST (EditorControls, DoubleClickOrAltClickReturnsAKnobToItsDefault)
{
    for (const auto& c : resetCases)
    {
        for (int k : { 0, 4, 6, 9, 11 })
        {
            SCOPED_TRACE (juce::String (c.name) + ", knob " + juce::String (k));
            Calvendrio2AudioProcessor processor;
            OpenEditor editor (processor);
            auto& knob = editor->getKnob (k);
            const auto index = knob.paramIndex;

            // Moved away from the default before the recorder is attached, so whatever the
            // recorder holds afterwards came from the click.
            knob.setValue (0.9, juce::sendNotificationSync);
            HostRecorder host;
            processor.addListener (&host);

            const auto event = mouseEvent (knob, leftButton (c.modifiers), c.numClicks);
            knob.mouseDown (event);
            // The handlers are called directly, without a peer to count clicks, so the
            // double-click has to be delivered by hand.
            if (c.numClicks == 2)
                knob.mouseDoubleClick (event);
            knob.mouseUp (event);

            const auto expected = c.resets ? defaultOf (processor, index) : 0.9f;
            // The tolerance is half a knob step, the furthest a value can move when it snaps to
            // thousandths.
            EXPECT_NEAR (processor.getParameter (index), expected, 0.0005f);
            // Runs both ways: a gesture that resets must be reported, and one that does not must
            // leave the host with no change at all, even though the knob was pressed and released.
            EXPECT_EQ (!host.changes.empty(), c.resets) << "the host hears of a reset";
            processor.removeListener (&host);
        }
    }
}

TEST (EditorControls, ASwitchClickSetsItsParameterAndTellsTheHost)
{
    Calvendrio2AudioProcessor processor;
    HostRecorder host;
    processor.addListener (&host);
    OpenEditor editor (processor);

    // x2 Time, Loop, Reverse and Ping-Pong start off; one click turns each on.
    for (int i : { 0, 2, 3, 4 })
    {
        auto& button = editor->getSwitch (i);
        // A switch's buttonId doubles as its parameter index.
        const auto index = button.buttonId;
        ASSERT_EQ (processor.getParameter (index), 0.0f);

        click (button);
        EXPECT_TRUE (button.getToggleState());
        EXPECT_EQ (processor.getParameter (index), 1.0f) << "switch " << i;
        EXPECT_TRUE (host.received (index, 1.0f)) << "switch " << i;

        // The second click has to undo the first, so the switch latches rather than acting only
        // while pressed.
        click (button);
        EXPECT_EQ (processor.getParameter (index), 0.0f) << "switch " << i;
    }

    processor.removeListener (&host);
}

//==============================================================================
namespace
{
// One way of changing parameters without touching the editor, as a plain function so that the
// table can hold it.
struct BehindTheBack
{
    const char* name;
    void (*change) (Calvendrio2AudioProcessor&);
};

// The state is built in a second processor, so the one under test changes only through
// setStateInformation. 0.125 is exact in binary and a whole number of thousandths, so a knob can
// be compared with it exactly.
void restoreState (Calvendrio2AudioProcessor& processor)
{
    Calvendrio2AudioProcessor source;
    source.setParameterNotifyingHost (ParamIndex::feedback, 0.125f);
    source.setParameterNotifyingHost (ParamIndex::loop, 1.0f);
    source.setParameterNotifyingHost (ParamIndex::tempoSync, 0.0f);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());
}

// "08 - Two Oh One": x2 Time on, Feedback 0.732.
void loadFactoryPreset (Calvendrio2AudioProcessor& processor)
{
    // The index counts from zero, so 7 is the preset numbered 08.
    processor.loadFactoryPreset (7);
}

void loadPresetText (Calvendrio2AudioProcessor& processor)
{
    Calvendrio2AudioProcessor source;
    source.setParameterNotifyingHost (ParamIndex::outputLevel, 0.375f);
    source.setParameterNotifyingHost (ParamIndex::pingPong, 1.0f);
    processor.loadPresetText (source.getPresetText());
}

void automate (Calvendrio2AudioProcessor& processor)
{
    // Uses setParameter, the call a host makes for automation, instead of the notifying one used
    // above.
    processor.setParameter (ParamIndex::lfoRate, 0.75f);
    processor.setParameter (ParamIndex::reverse, 1.0f);
}

const BehindTheBack behindTheBack[] = {
    { "state restore", restoreState },
    { "factory preset", loadFactoryPreset },
    { "pasted preset", loadPresetText },
    { "automation", automate },
};
} // namespace

TEST (EditorTimer, RefreshesKnobsAndSwitchesAfterChangesBehindItsBack)
{
    for (const auto& c : behindTheBack)
    {
        SCOPED_TRACE (c.name);
        Calvendrio2AudioProcessor processor;
        OpenEditor editor (processor);
        // The first tick uses up any refresh still pending from opening, so the flag seen below
        // can come only from the change.
        tick (*editor);
        ASSERT_FALSE (processor.editorNeedsRefresh.load());

        c.change (processor);
        EXPECT_TRUE (processor.editorNeedsRefresh.load());

        tick (*editor);
        // The tick that serves the request also clears it; a flag left set would make each later
        // tick refresh again.
        EXPECT_FALSE (processor.editorNeedsRefresh.load());

        for (int k = 0; k < 12; ++k)
        {
            const auto& knob = editor->getKnob (k);
            EXPECT_NEAR (knob.getValue(), processor.getParameter (knob.paramIndex), 0.0005) << "knob " << k;
        }

        for (int i = 0; i < 6; ++i)
        {
            auto& button = editor->getSwitch (i);
            EXPECT_EQ (button.getToggleState(), processor.getParameter (button.buttonId) > 0.5f)
                << "switch " << i;
        }
    }
}

TEST (EditorTimer, ShowsNothingNewBeforeTheNextTick)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    tick (*editor);

    restoreState (processor);
    EXPECT_NE (editor->getKnob (8).getValue(), 0.125);
    EXPECT_FALSE (editor->getSwitch (2).getToggleState());

    tick (*editor);
    // The values arrive with the tick and not with the restore. Loop is restored to 1 and Tempo
    // Sync to 0, so both switch positions are covered.
    EXPECT_EQ (editor->getKnob (8).getValue(), 0.125);
    EXPECT_TRUE (editor->getSwitch (2).getToggleState()) << "Loop";
    EXPECT_FALSE (editor->getSwitch (1).getToggleState()) << "Tempo Sync";
}

TEST (EditorTimer, RefreshesNothingUntilAValueChanges)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    tick (*editor);

    // Moved without notification and without a parameter write: the timer
    // has no reason to put it back.
    editor->getKnob (0).setValue (0.2, juce::dontSendNotification);
    tick (*editor);
    EXPECT_EQ (editor->getKnob (0).getValue(), 0.2);

    // A write to one parameter refreshes the other knobs too: changing Mix makes the next tick
    // take knob 0 from 0.2 back to its own parameter.
    processor.setParameter (ParamIndex::mix, 0.3f);
    tick (*editor);
    EXPECT_NEAR (editor->getKnob (0).getValue(), processor.getParameter (ParamIndex::inputDrive), 0.0005);
    // 0.3f widened to double is slightly above 0.3; the knob's snap to thousandths makes the exact
    // match possible.
    EXPECT_EQ (editor->getKnob (9).getValue(), 0.3);
}
