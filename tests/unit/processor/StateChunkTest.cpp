/*
 * Saves and restores the processor's state as a chunk and checks that good chunks come back
 * exactly and bad ones leave the values alone. A chunk is an eight-byte header, holding a magic
 * number and a text length, followed by XML with one child per parameter, tagged with its index.
 * The tests take real chunks from a processor through stateOf, or build odd ones by hand with
 * chunkFromXmlText, feed them to setStateInformation and compare what valuesOf reads before and
 * after.
 */
#include "processor/Calvendrio2AudioProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace
{
std::array<float, 18> valuesOf (Calvendrio2AudioProcessor& processor)
{
    std::array<float, 18> values{};
    for (int index = 0; index < 18; ++index)
        values[(size_t) index] = processor.getParameter (index);
    return values;
}

juce::MemoryBlock stateOf (Calvendrio2AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// Builds a chunk around any text, behind the header that JUCE's getXmlFromBinary expects, so a
// test reaches the XML stage instead of failing on the magic number. The declared length is the
// text's real byte count unless a test passes a false one.
juce::MemoryBlock chunkFromXmlText (const juce::String& text, std::optional<int> declaredLength = {})
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    const auto utf8 = text.toStdString();
    out.writeInt (0x21324356);
    out.writeInt (declaredLength.value_or ((int) utf8.size()));
    out.write (utf8.data(), utf8.size());
    // The closing zero lets the text be read as a C string from byte 8 on.
    out.writeByte (0);
    return block;
}
} // namespace

TEST (StateChunk, RoundTripRestoresEveryValueExactly)
{
    Calvendrio2AudioProcessor source;
    const float values[18] = { 0.1f,  0.2f,  0.3f, 0.4f, 0.5f, 0.6f, 0.25f, 0.8f, 0.9f,
                               0.15f, 0.33f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f,  0.0f, 0.45f };
    for (int index = 0; index < 18; ++index)
        source.setParameter (index, values[index]);

    // Single mode, with Delay Time 2 written directly afterwards: a host may do that.
    source.setParameter (ParamIndex::delayTime2, 0.8f);
    // Makes sure the direct write held in the source; otherwise the round trip would not cover a
    // Delay Time 2 that differs from the linked value.
    ASSERT_FLOAT_EQ (source.getParameter (ParamIndex::delayTime2), 0.8f);

    const auto saved = stateOf (source);
    Calvendrio2AudioProcessor restored;
    restored.currentPresetName = "Untouched";
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    const auto expected = valuesOf (source);
    const auto actual = valuesOf (restored);
    // Compared with EXPECT_EQ, not EXPECT_FLOAT_EQ: the text must carry enough digits to give back
    // the very same float.
    for (int index = 0; index < 18; ++index)
        EXPECT_EQ (actual[(size_t) index], expected[(size_t) index]) << "index " << index;

    EXPECT_EQ (restored.currentPresetName, juce::String ("Untouched")) << "the chunk holds no preset name";
    EXPECT_EQ (stateOf (restored), saved) << "saving again gives the same bytes";
}

TEST (StateChunk, FreshChunkHoldsTheDefaultsAsText)
{
    Calvendrio2AudioProcessor processor;
    const auto saved = stateOf (processor);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), juce::String ("Root"));
    ASSERT_EQ (xml->getNumChildElements(), 18);
    EXPECT_EQ (xml->getChildElement (6)->getAllSubText(), juce::String ("0.5"));
    EXPECT_EQ (xml->getChildElement (9)->getAllSubText(), juce::String ("0.5"));
    EXPECT_EQ (xml->getChildElement (17)->getAllSubText(), juce::String ("1"));
    EXPECT_EQ (xml->getChildElement (17)->getTagName(), juce::String ("17"));

    // The defaults are not round numbers (Input Drive sits at 80/83), yet they
    // come back exactly.
    Calvendrio2AudioProcessor other;
    // Moves one value off its default first, or a restore that did nothing would pass as well.
    other.setParameter (ParamIndex::inputDrive, 0.1f);
    other.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (valuesOf (other), valuesOf (processor));
}

TEST (StateChunk, BadChunksChangeNothing)
{
    // Mix is moved to 0.9 so that a bad chunk that got through would show against a fresh
    // processor's values.
    const auto nonDefaultState = []
    {
        Calvendrio2AudioProcessor p;
        p.setParameter (ParamIndex::mix, 0.9f);
        return stateOf (p);
    }();
    // Skips four bytes of magic number and four of length; the text then runs to its closing zero.
    const auto validXml = juce::String::fromUTF8 (static_cast<const char*> (nonDefaultState.getData()) + 8);

    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
    };
    std::vector<Case> cases;
    cases.push_back ({ "empty", juce::MemoryBlock() });
    cases.push_back ({ "eight bytes", juce::MemoryBlock (nonDefaultState.getData(), 8) });
    {
        auto wrongMagic = nonDefaultState;
        static_cast<char*> (wrongMagic.getData())[0] ^= 0x5a;
        cases.push_back ({ "wrong magic", wrongMagic });
    }
    // The header is intact and still declares the full length, while only half the bytes follow,
    // so the reader must go by the block's size and then reject unclosed XML.
    cases.push_back ({ "length beyond the data, cut inside the text",
                       juce::MemoryBlock (nonDefaultState.getData(), nonDefaultState.getSize() / 2) });
    cases.push_back ({ "negative length", chunkFromXmlText (validXml, -5) });
    cases.push_back ({ "text that is not XML", chunkFromXmlText ("this is not a state chunk") });
    // Valid indices run from 0 to 17: 18 is one too many, -1 one too few, and the long one does
    // not fit a 32-bit int.
    cases.push_back (
        { "tags outside the table",
          chunkFromXmlText ("<Root><18>0.9</18><-1>0.9</-1><999999999999>0.9</999999999999></Root>") });
    // A lenient number parser would read "9x" as 9 and set that parameter.
    cases.push_back ({ "tags that are not numbers",
                       chunkFromXmlText ("<Root><mix>0.9</mix><x9>0.9</x9><9x>0.9</9x></Root>") });

    for (const auto& c : cases)
    {
        // A new processor for each case, so a value changed by one chunk cannot hide or cause a
        // failure in the next.
        Calvendrio2AudioProcessor processor;
        const auto before = valuesOf (processor);
        processor.setStateInformation (c.chunk.getData(), (int) c.chunk.getSize());
        EXPECT_EQ (valuesOf (processor), before) << c.what;
    }
}

TEST (StateChunk, AnyRootNameRestoresItsChildren)
{
    Calvendrio2AudioProcessor processor;
    const auto chunk = chunkFromXmlText ("<Other><3>0.5</3><12>0</12></Other>");
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::saturation), 0.5f);
    EXPECT_FLOAT_EQ (processor.getParameter (ParamIndex::tempoSync), 0.0f);
    EXPECT_FALSE (processor.getParameterManager().isSynced (ParamIndex::delayTime1))
        << "the sync link still runs";
}

TEST (StateChunk, OutOfRangeValuesAreHeldInsideTheRange)
{
    Calvendrio2AudioProcessor processor;
    // One value above the range, one below, one that is no number and one beyond the largest
    // float, about 3.4e38.
    const auto chunk = chunkFromXmlText ("<Root><0>7.5</0><8>-3</8><9>nan</9><10>1e39</10></Root>");
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    for (int index : { 0, 8, 9, 10 })
    {
        const auto value = processor.getParameter (index);
        // NaN fails both comparisons, so this check catches it too.
        EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << index << " reads " << value;
    }
}
