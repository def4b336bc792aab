// Who hears of a state restore: an LV2 host only learns values the plug-in
// announces, so the LV2 deliverable tells its listeners of every restored
// value; hosts of the other formats read values back and are told nothing.
#include "processor/Calvendrio2AudioProcessor.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Listens as JUCE's wrappers do: the last value told for each index.
struct ToldValues final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        values[index] = value;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::map<int, float> values;
};

// A state in dual routing with every value away from its default, and a
// Delay Time 2 of its own.
juce::MemoryBlock savedState()
{
    Calvendrio2AudioProcessor source;
    for (int index = 0; index < Calvendrio2AudioProcessor::kNumParameters; ++index)
        source.setParameter (index,
                             1.0f - source.getParameterManager().getDefaultNormalizedValue (index) * 0.5f);
    source.setParameter (ParamIndex::mode, 1.0f);
    source.setParameter (ParamIndex::delayTime2, 0.2f);

    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}

// A processor of the wrapper type a format's wrapper gives it.
std::unique_ptr<Calvendrio2AudioProcessor> processorFor (juce::AudioProcessor::WrapperType type)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto processor = std::make_unique<Calvendrio2AudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    EXPECT_EQ (processor->wrapperType, type);
    return processor;
}
} // namespace

TEST (StateAnnouncement, LV2TellsEveryRestoredValue)
{
    const auto saved = savedState();
    auto processor = processorFor (juce::AudioProcessor::wrapperType_LV2);
    ToldValues told;
    processor->addListener (&told);
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    processor->removeListener (&told);

    ASSERT_EQ (told.values.size(), (size_t) Calvendrio2AudioProcessor::kNumParameters);
    for (const auto& [index, value] : told.values)
        EXPECT_EQ (value, processor->getParameter (index)) << "index " << index;
    EXPECT_FLOAT_EQ (told.values[ParamIndex::delayTime2], 0.2f) << "the links ran during the restore";
}

TEST (StateAnnouncement, OtherFormatsTellNothing)
{
    const auto saved = savedState();
    for (const auto type : { juce::AudioProcessor::wrapperType_VST, juce::AudioProcessor::wrapperType_VST3,
                             juce::AudioProcessor::wrapperType_Standalone })
    {
        auto processor = processorFor (type);
        ToldValues told;
        processor->addListener (&told);
        processor->setStateInformation (saved.getData(), (int) saved.getSize());
        processor->removeListener (&told);
        EXPECT_TRUE (told.values.empty()) << "wrapper type " << (int) type;
    }
}

TEST (StateAnnouncement, DamagedChunkTellsNothing)
{
    auto damaged = savedState();
    static_cast<char*> (damaged.getData())[0] ^= 0x5a;
    auto processor = processorFor (juce::AudioProcessor::wrapperType_LV2);
    ToldValues told;
    processor->addListener (&told);
    processor->setStateInformation (damaged.getData(), (int) damaged.getSize());
    processor->removeListener (&told);
    EXPECT_TRUE (told.values.empty());
}
