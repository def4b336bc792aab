/*
 * Checks what a host sees of the processor while no audio runs: its fixed answers, the bus layouts
 * it takes, and how a write to one parameter changes the values, names and texts of others. Each
 * test builds its own processor, so no state carries over. Values are read back straight after a
 * write, but listener callbacks are counted only once the message loop has run, so the tests pump
 * messages between a write and its count. The listeners are locals and are removed before they go
 * out of scope.
 */
#include "processor/Calvendrio2AudioProcessor.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// One bus each way. A disabled set is still added as a bus, so those cases test a bus without
// channels, not a missing bus.
Layout makeLayout (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    Layout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

// Counts the change messages a host would receive for one parameter.
struct ChangeCounter final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float newValue) override
    {
        ++count;
        lastValue = newValue;
    }
    void parameterGestureChanged (int, bool) override {}

    int count = 0;
    // Starts outside the normalised range 0..1, so a callback that never came cannot pass for a
    // reported value.
    float lastValue = -1.0f;
};

void pumpMessages()
{
    // The qualification is needed: the plain name would find this helper, which takes no argument.
    testsupport::pumpMessages (60);
}
} // namespace

TEST (ProcessorSpine, NewInstanceShowsTheHostContract)
{
    Calvendrio2AudioProcessor processor;
    const auto& manager = processor.getParameterManager();

    EXPECT_EQ (processor.getName(), juce::String ("Calvendrio 2"));
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), juce::String ("Default")) << "hosts reject an unnamed program";
    EXPECT_EQ (processor.getTailLengthSeconds(), 4.0) << "the defaults' repeats, under 4 s (Tail.*)";
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    // Fatal, unlike the checks above, because the loop below indexes 0 to 17 without looking at
    // the size.
    ASSERT_EQ (processor.getParameters().size(), 18);

    for (int index = 0; index < 18; ++index)
    {
        auto* parameter = processor.getParameters()[index];
        EXPECT_FLOAT_EQ (parameter->getValue(), manager.getDefaultNormalizedValue (index)) << index;
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), manager.getDefaultNormalizedValue (index)) << index;
        EXPECT_EQ (dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->getParameterID(),
                   juce::String (index));
    }

    // Tempo Sync is on from the start, so both delay times are divisions: 1/8 dotted.
    EXPECT_TRUE (manager.isSynced (ParamIndex::delayTime1));
    EXPECT_TRUE (manager.isSynced (ParamIndex::delayTime2));
    // The default of 0.5 is the middle of division 7's travel, (7 + 0.5) / 15, so the real value
    // here is an index and not a time.
    EXPECT_EQ (manager.getRealValue (ParamIndex::delayTime1), 7.0f);
    EXPECT_EQ (manager.getRealValue (ParamIndex::delayTime2), 7.0f);
    EXPECT_EQ (processor.getParameterName (ParamIndex::delayTime1), juce::String ("Delay Time"));
    EXPECT_EQ (processor.getParameterName (ParamIndex::delayTime2), juce::String ("--"));
}

TEST (ProcessorSpine, AcceptsExactlyTheThreeLayouts)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto disabled = juce::AudioChannelSet::disabled();

    struct Case
    {
        const char* what;
        juce::AudioChannelSet in, out;
        bool accepted;
    };
    // The rule behind the cases: both sides are mono or stereo, and the output has no fewer
    // channels than the input.
    const Case cases[] = {
        { "mono to mono", mono, mono, true },
        { "mono to stereo", mono, stereo, true },
        { "stereo to stereo", stereo, stereo, true },
        { "stereo to mono would lose the right channel", stereo, mono, false },
        { "surround", juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1(), false },
        { "a disabled input", disabled, stereo, false },
        { "a disabled output", stereo, disabled, false },
    };

    Calvendrio2AudioProcessor processor;
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (makeLayout (c.in, c.out)), c.accepted) << c.what;
}

TEST (ProcessorSpine, DelayTimeTwoFollowsInSingleModeAndTheHostHearsOfIt)
{
    Calvendrio2AudioProcessor processor;
    ChangeCounter delayTime2Changes;
    processor.getParameters()[ParamIndex::delayTime2]->addListener (&delayTime2Changes);

    // A host write of Delay Time 1 in Single mode.
    processor.getParameters()[ParamIndex::delayTime1]->setValue (0.25f);
    // The copy is there at once, before any message has been delivered; only the listener's count
    // below needs the pump.
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::delayTime2), 0.25f);
    pumpMessages();
    EXPECT_EQ (delayTime2Changes.count, 1);
    EXPECT_FLOAT_EQ (delayTime2Changes.lastValue, 0.25f);

    // In Dual mode the two are independent and nothing is reported.
    processor.setParameter (ParamIndex::mode, 1.0f);
    // Sets the two apart, 0.75 against 0.25, so that the copy on the way back to Single shows.
    processor.setParameter (ParamIndex::delayTime1, 0.75f);
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::delayTime2), 0.25f);
    EXPECT_EQ (processor.getParameterName (ParamIndex::delayTime1), juce::String ("Delay Time 1"));
    EXPECT_EQ (processor.getParameterName (ParamIndex::delayTime2), juce::String ("Delay Time 2"));

    // Back to Single copies Delay Time 1 into Delay Time 2, reported as well.
    processor.setParameter (ParamIndex::mode, 0.0f);
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::delayTime2), 0.75f);
    pumpMessages();
    // The counter is never reset: one message came from the first write and one from the return to
    // Single, which leaves no room for one from the Dual steps.
    EXPECT_EQ (delayTime2Changes.count, 2);
    EXPECT_FLOAT_EQ (delayTime2Changes.lastValue, 0.75f);

    processor.getParameters()[ParamIndex::delayTime2]->removeListener (&delayTime2Changes);
}

TEST (ProcessorSpine, TempoSyncOffTurnsTheDivisionsBackIntoMilliseconds)
{
    Calvendrio2AudioProcessor processor;
    processor.setParameter (ParamIndex::tempoSync, 0.0f);

    const auto& manager = processor.getParameterManager();
    // The same 0.5 that selected division 7 while synced is now read on the millisecond scale.
    EXPECT_FLOAT_EQ (manager.getRealValue (ParamIndex::delayTime1), 502.0f);
    EXPECT_FLOAT_EQ (manager.getRealValue (ParamIndex::delayTime2), 502.0f);
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::delayTime1), 0.5f) << "the normalised value stays";
    // The padding is part of the text: the number is right-aligned to four characters, so 502 gets
    // one leading space and 50 gets two.
    EXPECT_EQ (processor.getParameterText (ParamIndex::delayTime1), juce::String (" 502msec"));
    EXPECT_EQ (processor.getParameterText (ParamIndex::mix), juce::String ("  50% Wet"));
}

TEST (ProcessorSpine, AnIndexOutsideTheTableChangesNothingButAsksForARefresh)
{
    Calvendrio2AudioProcessor processor;
    std::vector<float> before;
    for (int index = 0; index < 18; ++index)
        before.push_back (processor.getParameter (index));

    // Cleared first, so that a true afterwards can only come from the writes below.
    processor.editorNeedsRefresh = false;
    // The nearest misses on both sides: 18 is one past the last index, -1 one before the first.
    processor.setParameter (18, 1.0f);
    processor.setParameter (-1, 1.0f);

    EXPECT_TRUE (processor.editorNeedsRefresh.load());
    for (int index = 0; index < 18; ++index)
        EXPECT_EQ (processor.getParameter (index), before[(size_t) index]) << index;
}

TEST (ProcessorSpine, HostTextForAnotherValueFormatsThatValue)
{
    Calvendrio2AudioProcessor processor;
    auto* mix = processor.getParameters()[ParamIndex::mix];
    EXPECT_EQ (mix->getText (1.0f, 100), juce::String (" 100% Wet"));
    EXPECT_EQ (mix->getText (0.0f, 100), juce::String ("   0% Wet"));
    EXPECT_FLOAT_EQ (mix->getValue(), 0.5f) << "asking for a text changes nothing";
    // Text without a unit is taken as percent, so 25 becomes 0.25.
    EXPECT_NEAR (mix->getValueForText ("25"), 0.25f, 1e-6f);
}

TEST (ProcessorSpine, HostsAreToldToReadTheNamesAgainWhenTheRoutingChanges)
{
    struct InfoListener final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            // The same callback also carries other kinds of change, so only those flagged as
            // parameter information count.
            if (details.parameterInfoChanged)
                ++namesChanged;
        }
        int namesChanged = 0;
    };

    Calvendrio2AudioProcessor processor;
    InfoListener listener;
    processor.addListener (&listener);

    processor.setParameter (ParamIndex::mode, 1.0f);
    pumpMessages();
    EXPECT_EQ (listener.namesChanged, 1) << "Single to Dual renames the delay times";

    // A new raw value that leaves the mode as it is: the notice must hang on the routing, not on
    // the write.
    processor.setParameter (ParamIndex::mode, 0.9f);
    pumpMessages();
    EXPECT_EQ (listener.namesChanged, 1) << "still Dual: nothing to tell";

    processor.setParameter (ParamIndex::mode, 0.0f);
    pumpMessages();
    EXPECT_EQ (listener.namesChanged, 2);

    // The listener is declared after the processor and so destroyed before it; without this the
    // processor would be left holding a dangling pointer.
    processor.removeListener (&listener);
}
