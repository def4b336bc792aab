#include "FormatStateChunk.h"

namespace calvendrio_test
{
namespace
{
juce::uint32 bigEndianAt (const juce::MemoryBlock& block, size_t offset)
{
    return offset + 4 <= block.getSize() ? juce::ByteOrder::bigEndianInt (block.begin() + offset) : 0;
}

bool hasTag (const juce::MemoryBlock& block, size_t offset, const char* tag)
{
    return offset + 4 <= block.getSize() && std::memcmp (block.begin() + offset, tag, 4) == 0;
}

// A bank chunk ("CcnK" ... "FBCh"): the chunk size sits at byte 156 and the
// chunk follows the 160-byte header.
juce::MemoryBlock chunkOfBank (const juce::MemoryBlock& bank, size_t start)
{
    if (!hasTag (bank, start, "CcnK") || !hasTag (bank, start + 8, "FBCh"))
        return {};

    const auto size = (size_t) bigEndianAt (bank, start + 156);
    if (start + 160 + size > bank.getSize())
        return {};

    return juce::MemoryBlock (bank.begin() + start + 160, size);
}

// JUCE's VST3 wrapper appends its own data to the plug-in's state: eight zero
// bytes, a ValueTree "JUCEPrivateData" (the wrapper's bypass), that tree's size
// as a 64-bit little-endian number, and the identifier again as plain text.
// Gives the block without it; unchanged if the tail has another shape.
juce::MemoryBlock withoutJucePrivateData (const juce::MemoryBlock& block)
{
    static constexpr char identifier[] = "JUCEPrivateData";
    const auto identifierSize = sizeof (identifier) - 1;
    const auto size = block.getSize();

    if (size < 8 + 8 + identifierSize ||
        std::memcmp (block.begin() + size - identifierSize, identifier, identifierSize) != 0)
        return block;

    const auto sizeAt = size - identifierSize - 8;
    const auto treeSize = (size_t) juce::ByteOrder::littleEndianInt64 (block.begin() + sizeAt);
    if (treeSize > sizeAt - 8)
        return block;

    const auto treeAt = sizeAt - treeSize;
    const auto zerosAt = treeAt - 8;
    const auto tree = juce::ValueTree::readFromData (block.begin() + treeAt, treeSize);
    if (juce::ByteOrder::littleEndianInt64 (block.begin() + zerosAt) != 0 ||
        tree.getType() != juce::Identifier (identifier))
        return block;

    return juce::MemoryBlock (block.begin(), zerosAt);
}

juce::MemoryBlock chunkOfVst3State (const juce::MemoryBlock& hostState)
{
    // JUCE's VST3 host keeps the component state as base64 inside its own XML.
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock component;
    component.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText());

    // "VstW", header size, version, bypass; then the bank.
    if (!hasTag (component, 0, "VstW"))
        return {};

    return withoutJucePrivateData (chunkOfBank (component, 8 + (size_t) bigEndianAt (component, 4)));
}

juce::MemoryBlock chunkOfLv2State (const juce::MemoryBlock& hostState)
{
    const auto text = hostState.toString();
    const auto afterKey = text.fromFirstOccurrenceOf ("StateString>", false, false);
    const auto literal =
        afterKey.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);

    juce::MemoryBlock chunk;
    if (literal.isEmpty() || !chunk.fromBase64Encoding (literal))
        return {};
    return chunk;
}
} // namespace

juce::MemoryBlock pluginChunkInHostState (FormatKind kind, const juce::MemoryBlock& hostState)
{
    switch (kind)
    {
        case FormatKind::vst3:
            return chunkOfVst3State (hostState);
        case FormatKind::vst2:
            return chunkOfBank (hostState, 0);
        case FormatKind::lv2:
            break;
    }
    return chunkOfLv2State (hostState);
}
} // namespace calvendrio_test
