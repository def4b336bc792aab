// The host state chunk: an XML element "Root" with one child per parameter,
// named by its index and holding its normalised value as text, packed by
// JUCE's copyXmlToBinary.

#include "presets/SafeXml.h"
#include "presets/StoredValue.h"
#include "processor/Calvendrio2AudioProcessor.h"

#include <charconv>

namespace
{
// The shortest decimal text that reads back as exactly the same float:
// "0.5", "1", "0.96385545". A reopened project then sounds exactly as saved,
// and saving it again gives the same bytes.
juce::String shortestExactText (float value)
{
    char text[32] = {};
    const auto result = std::to_chars (text, text + sizeof (text) - 1, value);
    return juce::String (text, static_cast<size_t> (result.ptr - text));
}
} // namespace

void Calvendrio2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root ("Root");

    for (int index = 0; index < kNumParameters; ++index)
    {
        auto* child = root.createNewChildElement (juce::String (index));
        child->addTextElement (shortestExactText (paramManager->getNormalizedValue (index)));
    }

    copyXmlToBinary (root, destData);
}

void Calvendrio2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The chunk comes from the host's project file, so it is read with the same
    // guards as any preset file. Anything short, foreign, cut off or not
    // well-formed gives nothing, so a damaged chunk leaves every value as it
    // was instead of restoring half.
    const auto root = SafeXml::parseBinaryChunk (data, sizeInBytes);

    if (root == nullptr)
        return;

    // Values are restored exactly as saved: the Delay Time links do not run,
    // so Delay Time 2 keeps its own saved value, and hosts that read values
    // back after a restore are not notified.
    for (const auto* child : root->getChildIterator())
    {
        // Only a plain decimal index names a parameter; "9x" or "mix" must not
        // land on parameter 9 or 0.
        static_assert (kNumParameters <= 100, "every index has at most two digits");
        const auto tag = child->getTagName();
        if (tag.isEmpty() || tag.length() > 2 || !tag.containsOnly ("0123456789"))
            continue;

        const auto index = tag.getIntValue();
        const auto value = StoredValue::readNormalised (child->getAllSubText());
        writeParameter (index, value, Links::skipDelayTimeLinks);
    }

    // A restored project is not a performer turning a knob: the lines take up
    // the restored delay times at the next block start with a jump, as after a
    // reset, so that a session reopened while the host plays sounds as one
    // rendered fresh (the tape glide would bend its first seconds). Preset
    // loads and automation keep the glide.
    signalPath.jumpToTheTimesAtNextBlock();

    // An LV2 host cannot read values out of the chunk, and JUCE's LV2 wrapper
    // answers no patch:Get: the host learns a value only from the patch:Set the
    // wrapper sends for each change it is told of. So the LV2 deliverable
    // announces every restored value, or a reopened project would show the
    // defaults.
    if (wrapperType == wrapperType_LV2)
        for (int index = 0; index < kNumParameters; ++index)
            hostParameters[(size_t) index]->sendValueChangedMessageToListeners (getParameter (index));

    editorNeedsRefresh.store (true, std::memory_order_relaxed);
}
