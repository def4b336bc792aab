// The host state chunk: an XML element "Root" with one child per parameter,
// named by its index and holding its normalised value as text, packed by
// JUCE's copyXmlToBinary.

#include "processor/Calvendrio2AudioProcessor.h"

#include <charconv>

namespace
{
constexpr juce::uint32 kChunkMagic = 0x21324356; // what copyXmlToBinary writes first

// JUCE's parser never gets past a processing instruction followed by text
// inside an element: "<a><?x?>text</a>" loops for ever. Our chunks hold one
// only as the declaration at the very start.
bool holdsLaterProcessingInstruction (const juce::String& text)
{
    auto rest = text.trimStart();
    if (rest.startsWith ("<?"))
        rest = rest.fromFirstOccurrenceOf ("?>", false, false);
    return rest.contains ("<?");
}

// The chunk as copyXmlToBinary packs it: magic, text length, UTF-8 text.
// Anything short, foreign, cut off or not well-formed gives nothing, so a
// damaged chunk leaves every value as it was instead of restoring half.
std::unique_ptr<juce::XmlElement> unpackStateChunk (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != kChunkMagic)
        return {};

    const auto declaredLength =
        static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + 4));
    if (declaredLength <= 0)
        return {};

    const auto length = juce::jmin (sizeInBytes - 8, static_cast<int> (declaredLength));
    const auto* bytes = static_cast<const char*> (data) + 8;

    // JUCE's UTF-8 reading trusts every lead byte: one at the very end would
    // step over the terminator and read past the text. Chunks we write are
    // plain ASCII, so text that is not valid UTF-8 is not ours.
    if (!juce::CharPointer_UTF8::isValidString (bytes, length))
        return {};

    const auto text = juce::String::fromUTF8 (bytes, length).trimEnd();
    if (holdsLaterProcessingInstruction (text))
        return {};

    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();

    if (root == nullptr || document.getLastParseError().isNotEmpty())
        return {};

    // JUCE's parser accepts a document that simply stops; a chunk cut off
    // after some children must not restore those children alone.
    if (!(text.endsWith ("</" + root->getTagName() + ">") || text.endsWith ("/>")))
        return {};

    return root;
}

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
    const auto root = unpackStateChunk (data, sizeInBytes);

    if (root == nullptr)
        return;

    // Values are restored exactly as saved: the host is not notified and the
    // Delay Time links do not run, so Delay Time 2 keeps its own saved value.
    for (const auto* child : root->getChildIterator())
    {
        // Only a plain decimal index names a parameter; "9x" or "mix" must not
        // land on parameter 9 or 0.
        const auto tag = child->getTagName();
        if (tag.isEmpty() || tag.length() > 2 || !tag.containsOnly ("0123456789"))
            continue;

        const auto index = tag.getIntValue();
        const auto value = static_cast<float> (child->getAllSubText().getDoubleValue());
        writeParameter (index, value, Links::skipDelayTimeLinks);
    }

    editorNeedsRefresh.store (true, std::memory_order_relaxed);
}
