// The Single/Dual layouts of the delay knobs and the slide between them.

#include "EditorTestSupport.h"

#include "editor/ModeTransition.h"

using namespace EditorTest;

namespace
{
using Rect = juce::Rectangle<int>;

// At 900 x 300.
const Rect singleKnob{ 342, 108, 81, 81 };
// Both knobs stand 54 pixels from the single position at y 108, one at 108 - 54 = 54 and the other
// at 108 + 54 = 162. That 54 is the full travel of the slide.
const Rect dualKnob1{ 342, 54, 81, 81 };
const Rect dualKnob2{ 342, 162, 81, 81 };

// Passes only when no slide is under way: a fade below 1 fails even if the knobs already look
// right. Knobs 6 and 7 are the first and second delay knobs, and the bounds hold only for a 900 x
// 300 editor.
void expectSteady (Calvendrio2AudioProcessorEditor& editor, bool dual)
{
    auto& knob1 = editor.getKnob (6);
    auto& knob2 = editor.getKnob (7);

    EXPECT_EQ (editor.isShowingDual(), dual);
    EXPECT_GE (editor.getModeFade(), 1.0f);

    if (dual)
    {
        EXPECT_EQ (knob1.getBounds(), dualKnob1);
        EXPECT_EQ (knob2.getBounds(), dualKnob2);
        EXPECT_EQ (knob2.getAlpha(), 1.0f);
    }
    else
    {
        EXPECT_EQ (knob1.getBounds(), singleKnob);
        EXPECT_TRUE (knob2.getBounds().isEmpty()) << "nothing of the second knob shows";
    }
}

// Whether a turn of the second delay knob reaches the processor.
bool secondKnobIsHeard (Calvendrio2AudioProcessor& processor, Calvendrio2AudioProcessorEditor& editor)
{
    // The target lies on the other side of 0.5, so it differs from the old value by at least 0.3
    // and an unchanged parameter can't pass for a heard one: 0.3 gives 0.8, 0.7 gives 0.2.
    const auto before = processor.getParameter (ParamIndex::delayTime2);
    const auto target = before < 0.5f ? 0.8 : 0.2;
    // Synchronous notification runs the listeners inside this call, so the parameter can be read
    // on the next line without pumping messages.
    editor.getKnob (7).setValue (target, juce::sendNotificationSync);
    const auto heard = processor.getParameter (ParamIndex::delayTime2) == (float) target;
    // Only the knob goes back. Once heard, the processor keeps the target value, so callers use
    // this as their last check.
    editor.getKnob (7).setValue (before, juce::dontSendNotification);
    return heard;
}
} // namespace

TEST (EditorMode, SmootherStepEasesFromZeroToOne)
{
    // The quarter point tells this curve from a plain line or a cubic: 10/64 - 15/256 + 6/1024 =
    // 0.103515625, while the other three points would fit many easings.
    const std::pair<float, float> cases[] = {
        { 0.0f, 0.0f }, { 0.5f, 0.5f }, { 1.0f, 1.0f }, { 0.25f, 0.103515625f }
    };

    for (const auto& [v, expected] : cases)
        EXPECT_FLOAT_EQ (ModeTransition::smootherStep (v), expected) << v;
}

TEST (EditorMode, AnEditorOpenedInEitherModeShowsTheSteadyLayoutAtOnce)
{
    for (const bool dual : { false, true })
    {
        SCOPED_TRACE (dual ? "Dual" : "Single");
        Calvendrio2AudioProcessor processor;
        setMode (processor, dual);
        OpenEditor editor (processor);

        // Checked before the first tick, so the layout has to come from opening the editor. The
        // ticks that follow show that the timer doesn't start a slide when the mode hasn't
        // changed.
        expectSteady (*editor, dual);
        tick (*editor, 3);
        expectSteady (*editor, dual);
        EXPECT_EQ (secondKnobIsHeard (processor, *editor), dual);
    }
}

TEST (EditorMode, AModeChangeFromAutomationSlidesTheKnobsInTwentyFiveTicks)
{
    for (const bool toDual : { true, false })
    {
        SCOPED_TRACE (toDual ? "to Dual" : "to Single");
        Calvendrio2AudioProcessor processor;
        setMode (processor, !toDual);
        OpenEditor editor (processor);
        tick (*editor);

        // The host's automation writes the parameter directly.
        processor.setParameter (ParamIndex::mode, toDual ? 1.0f : 0.0f);

        int previousY1 = editor->getKnob (6).getY();
        // Each tick adds 0.04, so 24 ticks reach 0.96 and the slide is still running. The 25th,
        // after the loop, completes it.
        for (int t = 1; t <= 24; ++t)
        {
            tick (*editor);
            ASSERT_LT (editor->getModeFade(), 1.0f) << "tick " << t;
            EXPECT_NEAR (editor->getModeFade(), 0.04f * (float) t, 1.0e-5f);

            const auto y1 = editor->getKnob (6).getY();
            // Equal positions are allowed because the easing starts and ends slowly: the first
            // tick moves the knob by about 0.03 of a pixel, which whole-pixel bounds can't show.
            EXPECT_TRUE (toDual ? y1 <= previousY1 : y1 >= previousY1) << "tick " << t;
            previousY1 = y1;

            // The second knob's alpha follows the fade itself, not the eased value: after 6 ticks
            // it is 0.24 on the way to Dual and 0.76 on the way to Single. JUCE stores alpha in 8
            // bits, hence the tolerance of one step.
            const auto expectedAlpha = toDual ? editor->getModeFade() : 1.0f - editor->getModeFade();
            EXPECT_NEAR (editor->getKnob (7).getAlpha(), expectedAlpha, 1.0f / 255.0f);
        }

        tick (*editor);
        expectSteady (*editor, toDual);
        EXPECT_EQ (secondKnobIsHeard (processor, *editor), toDual);
    }
}

TEST (EditorMode, HalfwayTheKnobsAreWhereTheEasingPutsThem)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    processor.setParameter (ParamIndex::mode, 1.0f);

    // After 12 ticks the fade is 0.48, eased to 0.46254: knob 1 has moved
    // 0.46254 of the 54 pixels up, knob 2 as far down.
    tick (*editor, 12);
    // The shift is 54 * 0.46254 = 24.98 pixels from y 108. That gives 83.02 and 132.98, and both
    // tops drop their fraction, so the second is 132 and not 133.
    EXPECT_EQ (editor->getKnob (6).getBounds(), Rect (342, 83, 81, 81));
    EXPECT_EQ (editor->getKnob (7).getBounds(), Rect (342, 132, 81, 81));
}

TEST (EditorMode, TheModeSwitchStartsTheSlideToo)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    tick (*editor);

    click (editor->getSwitch (5));
    EXPECT_EQ (processor.getParameter (ParamIndex::mode), 1.0f);
    tick (*editor);
    EXPECT_TRUE (editor->isShowingDual());
    EXPECT_LT (editor->getModeFade(), 1.0f);

    // One tick was spent above, so 24 more make up the 25 of a full slide.
    tick (*editor, 24);
    expectSteady (*editor, true);
}

TEST (EditorMode, APresetInTheOtherModeStartsTheSlide)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    tick (*editor);

    processor.loadFactoryPreset (6); // "07 - Dope Dual Dots" is a Dual preset
    // Exactly one slide's worth of ticks: a preset load that began the slide a tick late would
    // fail here.
    tick (*editor, 25);
    expectSteady (*editor, true);

    processor.loadFactoryPreset (1); // "02 - Quarter Pong" is a Single one
    tick (*editor, 25);
    expectSteady (*editor, false);
}

TEST (EditorMode, AResizeDuringTheSlideEndsInTheLayoutOfTheNewSize)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    processor.setParameter (ParamIndex::mode, 1.0f);
    tick (*editor, 10);

    editor->setSize (1800, 600);
    // With the 10 ticks before the resize this makes 25. If the resize restarted the slide, the
    // fade would stand at 0.6 and the knobs would be short of their places.
    tick (*editor, 15);

    // Twice the numbers of the 900 x 300 Dual layout: 342 becomes 684, 54 becomes 108, 162 becomes
    // 324 and the 81 pixel side becomes 162.
    EXPECT_EQ (editor->getKnob (6).getBounds(), Rect (684, 108, 162, 162));
    EXPECT_EQ (editor->getKnob (7).getBounds(), Rect (684, 324, 162, 162));
}

TEST (EditorMode, PaintingMovesNothing)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    processor.setParameter (ParamIndex::mode, 1.0f);
    // Stops in mid-slide, where one extra step would show: the first knob's top is at 104 after 5
    // ticks and would be at 102 after 6.
    tick (*editor, 5);
    const auto before = editor->getKnob (6).getBounds();

    juce::Image image (juce::Image::ARGB, 900, 300, true);
    juce::Graphics g (image);
    editor->paintEntireComponent (g, false);

    EXPECT_EQ (editor->getKnob (6).getBounds(), before);
}
