/*
 * Feeds malformed, oversized and damaged input to the routes by which presets and state reach the
 * processor: files, clipboard text, state chunks and the user folder list. hostileShapes()
 * supplies a shared set of inputs, and small helpers wrap the same bytes for the different routes.
 * The tests check that the calls return, that presets load or fail as the shape's flag says, and
 * that refused shapes leave the parameter values alone. Another test damages real documents at
 * random, and the SafeXml tests pin the limits and the chunk unpacking directly.
 */
#include "PresetTestSupport.h"

#include "presets/browser/PresetLibrary.h"
#include "presets/SafeXml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#if JUCE_LINUX || JUCE_MAC
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace PresetTest;

namespace
{
// The seed fixes the sequence, so a failing input comes back on the next run. nextInt (256) gives
// 0 to 255, zero bytes included.
std::string randomBytes (juce::int64 seed, size_t size)
{
    juce::Random random (seed);
    std::string bytes (size, '\0');
    for (auto& byte : bytes)
        byte = (char) random.nextInt (256);
    return bytes;
}

std::string repeated (const std::string& piece, size_t times)
{
    std::string text;
    text.reserve (piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The name goes in unescaped, so callers can place raw bytes or character references inside the
// attribute. A double quote in nameBytes would end the attribute early.
std::string presetWithName (const std::string& nameBytes)
{
    return "<Clv2PresetFile pluginVersion=\"2.1.2\" presetName=\"" + nameBytes + "\" " +
           uniformAttributes ("0.25").toStdString() + "/>";
}

struct Shape
{
    const char* what;
    std::string bytes;
    bool isPreset; // a document that must still load
};

// Inputs nobody writes by accident. None may crash or hang, wherever it arrives.
std::vector<Shape> hostileShapes()
{
    std::vector<Shape> shapes;
    shapes.push_back ({ "random bytes", randomBytes (1, 4096), false });
    shapes.push_back ({ "random bytes behind a declaration",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Clv2PresetFile " + randomBytes (2, 65536),
                        false });
    shapes.push_back ({ "50 MB", repeated ("<a>", 50 * 1024 * 1024 / 3), false });
    shapes.push_back (
        { "a million nested elements", repeated ("<a>", 1000000) + repeated ("</a>", 1000000), false });
    // 60000 pieces of 16 bytes make 960000 bytes, so size alone doesn't rule this one out and the
    // open elements have to be caught by themselves.
    shapes.push_back ({ "deep nesting inside the size cap", repeated ("<Clv2PresetFile>", 60000), false });
    shapes.push_back (
        { "nesting hidden in an entity name", "<Clv2PresetFile>&" + repeated ("<a>", 200000) + ";", false });
    // The quoted /> looks like the end of an empty element to a scan that ignores quotes. In truth
    // each piece leaves its element open, which makes 100000 levels.
    shapes.push_back ({ "nesting behind quotes", repeated ("<a b=\"/>\">", 100000), false });
    shapes.push_back ({ "entities that expand without end",
                        "<!DOCTYPE a [<!ENTITY x \"&x;&x;\">]><Clv2PresetFile presetName=\"&x;\"/>", false });
    shapes.push_back ({ "a processing instruction followed by text, which JUCE's parser loops on for ever",
                        "<Clv2PresetFile presetName=\"Loop\"><?x?>text</Clv2PresetFile>", false });
    shapes.push_back ({ "an entity from another file",
                        "<!DOCTYPE a SYSTEM \"/etc/passwd\"><Clv2PresetFile presetName=\"&x;\"/>", false });
    // 99999999999 doesn't fit in 32 bits, and 0x7fffffff lies far beyond 0x10ffff, the last
    // Unicode code point. The document around these references must still load.
    shapes.push_back (
        { "a huge character reference", presetWithName ("&#99999999999;&#x7fffffff;&#xffffffff;"), true });
    shapes.push_back ({ "a name in Latin-1", presetWithName ("Caf\xe9 \xff\xfe"), true });
    shapes.push_back ({ "a name cut inside a UTF-8 character", presetWithName ("Na\xc3"), true });
    // The zero follows a complete document, so the part before it has to load in spite of the
    // trailing text.
    shapes.push_back (
        { "a zero byte inside", presetWithName ("Zero") + std::string (1, '\0') + "trailing", true });
    shapes.push_back ({ "a 100 kB name", presetWithName (std::string (100000, 'n')), true });
    return shapes;
}

// Frames the bytes as a state chunk: four bytes of marker, four bytes of length, the text and a
// closing zero. writeInt writes little-endian on every platform. A text of 24 bytes thus gives a
// chunk of 33.
juce::MemoryBlock asStateChunk (const std::string& bytes)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) bytes.size());
    out.write (bytes.data(), bytes.size());
    out.writeByte (0);
    return block;
}

juce::String asClipboardText (const std::string& bytes)
{
    return juce::String::createStringFromData (bytes.data(), (int) bytes.size());
}
} // namespace

TEST (HostileInput, PresetFilesOfEveryShapeFailOrLoadCleanly)
{
    TemporaryFolder folder;
    for (const auto& shape : hostileShapes())
    {
        const auto file = writeBytes (folder / "Hostile.vwpreset", shape.bytes.data(), shape.bytes.size());
        Calvendrio2AudioProcessor processor;
        const auto before = valuesOf (processor);

        const auto loaded = processor.loadPresetFile (file);
        EXPECT_EQ (loaded, shape.isPreset) << shape.what;
        if (!loaded)
        {
            // A failed file load shows itself in the preset name while the values stay as they
            // were. Refused clipboard text, in the next test, must leave the name alone too.
            EXPECT_EQ (processor.currentPresetName, juce::String ("Error Loading Preset")) << shape.what;
            EXPECT_EQ (valuesOf (processor), before) << shape.what;
        }
    }
}

TEST (HostileInput, ClipboardTextOfEveryShapeChangesNothingUnlessItIsAPreset)
{
    for (const auto& shape : hostileShapes())
    {
        Calvendrio2AudioProcessor processor;
        processor.currentPresetName = "Unchanged";
        const auto before = valuesOf (processor);

        const auto loaded = processor.loadPresetText (asClipboardText (shape.bytes));
        EXPECT_EQ (loaded, shape.isPreset) << shape.what;
        if (!loaded)
        {
            EXPECT_EQ (processor.currentPresetName, juce::String ("Unchanged")) << shape.what;
            EXPECT_EQ (valuesOf (processor), before) << shape.what;
        }
    }
}

TEST (HostileInput, StateChunksOfEveryShapeChangeNothing)
{
    for (const auto& shape : hostileShapes())
    {
        // Each shape arrives twice: framed, so that its text gets as far as the XML checks, and
        // bare, so that its own first bytes stand where marker and length belong. Shapes that load
        // as presets must change nothing here either.
        for (const auto& chunk :
             { asStateChunk (shape.bytes), juce::MemoryBlock (shape.bytes.data(), shape.bytes.size()) })
        {
            Calvendrio2AudioProcessor processor;
            const auto before = valuesOf (processor);
            processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
            EXPECT_EQ (valuesOf (processor), before) << shape.what;
        }
    }
}

// Small damage to real documents reaches deeper into the parser than random
// bytes do: flipped bytes, cuts, and markup characters dropped in anywhere.
TEST (HostileInput, DamagedDocumentsNeverCrashOrLeaveTheRange)
{
    constexpr int kDamagedCopies = 20000;
    // Characters that matter to the parser, plus 0xff and 0xc3, which break UTF-8 when dropped in
    // alone. The array also holds the literal's closing zero, so the draw below uses sizeof
    // (markup) - 1 to leave it out.
    const char markup[] = "<>/=\"'&;!?-[] \r\n\xff\xc3";

    Calvendrio2AudioProcessor writer;
    const auto preset = (writer.getPresetText() + "\r\n").toStdString();
    juce::MemoryBlock stateBlock;
    writer.getStateInformation (stateBlock);
    // Cuts the chunk down to its XML text: 8 bytes of marker and length go at the front and one
    // zero at the end, 9 in total. asStateChunk later puts a new frame with a fitting length
    // around the damaged text.
    const std::string state (static_cast<const char*> (stateBlock.getData()) + 8, stateBlock.getSize() - 9);

    // One processor takes all the copies, so values loaded from one remain when the next arrives,
    // and the range has to hold over the whole chain.
    Calvendrio2AudioProcessor processor;
    juce::Random random (77);
    for (int copy = 0; copy < kDamagedCopies; ++copy)
    {
        auto bytes = (copy % 2 == 0) ? preset : state;
        // Gives 1 to 4 rounds of damage. The counter is lowered before it is tested, so a start of
        // 1 runs exactly once.
        for (int damage = 1 + random.nextInt (4); --damage >= 0;)
        {
            const auto at = (size_t) random.nextInt ((int) bytes.size());
            switch (random.nextInt (4))
            {
                case 0:
                    bytes[at] = (char) random.nextInt (256);
                    break;
                case 1:
                    bytes.resize (at);
                    break;
                case 2:
                    bytes.insert (at, 1, markup[random.nextInt ((int) sizeof (markup) - 1)]);
                    break;
                default:
                    bytes.erase (at, 1 + (size_t) random.nextInt (8));
                    break;
            }
            // A cut at position 0 or an erase can leave nothing, and the next round needs at least
            // one byte to draw a position from.
            if (bytes.empty())
                bytes = "<";
        }

        processor.currentPresetName = "Unchanged";
        const auto loaded = processor.loadPresetText (asClipboardText (bytes));
        if (loaded)
        {
            // Damage may leave a loadable preset, so success is fine as long as the values stay in
            // range. Both comparisons are false for NaN, which therefore fails as well.
            for (const auto value : valuesOf (processor))
                ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << bytes;
        }
        else
        {
            ASSERT_EQ (processor.currentPresetName, juce::String ("Unchanged")) << bytes;
        }

        const auto chunk = asStateChunk (bytes);
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        for (const auto value : valuesOf (processor))
            ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << bytes;
    }
}

TEST (HostileInput, ChunkLengthWordsThatLie)
{
    const auto real = asStateChunk ("<Root><9>0.25</9></Root>");
    struct Case
    {
        const char* what;
        int declaredLength;
        bool restores;
    };
    // The real text has 24 bytes. A length beyond the data must be cut back to what is there, so
    // the largest int still restores. A length of 10 leaves "<Root><9>0", which is no complete
    // document and must not set the mix.
    const Case cases[] = {
        { "the largest length", std::numeric_limits<int>::max(), true },
        { "negative", -1, false },
        { "the smallest length", std::numeric_limits<int>::min(), false },
        { "zero", 0, false },
        { "cut inside the text", 10, false },
    };

    for (const auto& c : cases)
    {
        auto chunk = real;
        // The length word is little-endian, so a big-endian machine has to swap it before the raw
        // copy to offset 4, right behind the marker.
        const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) c.declaredLength);
        std::memcpy (chunk.begin() + 4, &length, 4);

        Calvendrio2AudioProcessor processor;
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        // Relies on a new processor's mix not being 0.25; that is how a restored state is told
        // from an ignored one.
        EXPECT_EQ (processor.getParameter (ParamIndex::mix) == 0.25f, c.restores) << c.what;
    }
}

TEST (HostileInput, NamesThatAreNotUtf8AreReadAsLatin1)
{
    Calvendrio2AudioProcessor processor;
    TemporaryFolder folder;
    const auto latin1 = presetWithName ("Caf\xe9");
    const auto file = writeBytes (folder / "Latin.vwpreset", latin1.data(), latin1.size());
    ASSERT_TRUE (processor.loadPresetFile (file));
    EXPECT_EQ (processor.currentPresetName, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));

    const auto utf8 = presetWithName ("Caf\xc3\xa9");
    // The same name in valid UTF-8 must give the same result. Read as Latin-1, its bytes 0xc3 0xa9
    // would become two characters.
    writeBytes (file, utf8.data(), utf8.size());
    ASSERT_TRUE (processor.loadPresetFile (file));
    EXPECT_EQ (processor.currentPresetName, juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));
}

TEST (HostileInput, UserFolderFullOfHostileFilesStillLists)
{
    TemporaryFolder folder;
    int index = 0;
    // The running number gives each shape a file of its own, and index ends up as the least number
    // of rows expected below.
    for (const auto& shape : hostileShapes())
        writeBytes (folder / ("Shape " + juce::String (index++).paddedLeft ('0', 2) + ".vwpreset"),
                    shape.bytes.data(), shape.bytes.size());

#if JUCE_LINUX || JUCE_MAC
    // A named pipe would block a reader until someone writes into it.
    ASSERT_EQ (mkfifo ((folder / "Pipe.vwpreset").getFullPathName().toRawUTF8(), 0600), 0);

    // A file name that is not UTF-8, as another program may leave it.
    const auto rawName = (folder.get().getFullPathName() + "/").toStdString() + "Bad \xff\xfe.vwpreset";
    const auto descriptor = ::open (rawName.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE (descriptor, 0);
    const std::string content = presetWithName ("Raw Name");
    EXPECT_EQ (::write (descriptor, content.data(), content.size()), (ssize_t) content.size());
    ::close (descriptor);
#endif

    Calvendrio2AudioProcessor processor;
    PresetLibrary library (processor, folder.get(), {}, {});
    library.showUserBank();
    // At least, not exactly: on Linux and macOS the pipe and the oddly named file can add rows.
    ASSERT_GE (library.getNumRows(), index);
    EXPECT_EQ (library.presetFiles.size(), library.getNumRows());

    for (int row = 0; row < library.getNumRows(); ++row)
    {
        library.loadRow (row);
        // A row either fails or loads under the name the list shows, so list and loader have to
        // agree on how a name is read.
        EXPECT_TRUE (processor.currentPresetName == "Error Loading Preset" ||
                     processor.currentPresetName == library.getRowName (row))
            << library.getRowName (row);
    }

#if JUCE_LINUX || JUCE_MAC
    const auto pipeRow = library.presetNames.indexOf ("Pipe.vwpreset");
    ASSERT_GE (pipeRow, 0) << "a pipe is listed by its name and never opened";
    // Opening the pipe for reading would wait for a writer that never comes, so getting past this
    // call is part of the test.
    library.loadRow (pipeRow);
    EXPECT_EQ (processor.currentPresetName, juce::String ("Error Loading Preset"));
#endif
}

//==============================================================================
TEST (SafeXml, LimitsLeaveRealDocumentsAlone)
{
    struct Case
    {
        const char* what;
        juce::String text;
        bool allowed;
    };
    // Allowed means within the limits, not well-formed: a row of <a/> elements has many roots and
    // still passes. <a/> takes four bytes, so padding of the cap minus 4 lands on the cap, and
    // minus 3 goes one byte over.
    const Case cases[] = {
        { "a preset", presetText ("Fine", uniformAttributes ("0.5")), true },
        { "a state document", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root><0>0.5</0><1>1</1></Root>",
          true },
        { "comments and character data", "<!-- a <comment> --><a><![CDATA[<b>]]></a>", true },
        { "as many elements as allowed", juce::String::repeatedString ("<a/>", SafeXml::kMaxElements), true },
        { "one element more", juce::String::repeatedString ("<a/>", SafeXml::kMaxElements + 1), false },
        { "the declaration", "  <?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", true },
        { "a processing instruction after the start", "<?xml version=\"1.0\"?><?x?><a/>", false },
        { "a processing instruction inside an element", "<a><?x?>text</a>", false },
        { "a DTD", "<!DOCTYPE a><a/>", false },
        { "an entity declaration", "<a><!ENTITY x \"y\"></a>", false },
        { "a processing instruction behind the declaration", "<?xml version=\"1.0\"?><?x?><a/>", false },
        { "one byte over the size cap",
          juce::String::repeatedString (" ", (int) SafeXml::kMaxDocumentBytes - 3) + "<a/>", false },
        { "at the size cap",
          juce::String::repeatedString (" ", (int) SafeXml::kMaxDocumentBytes - 4) + "<a/>", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SafeXml::isWithinLimits (c.text), c.allowed) << c.what;
}

TEST (SafeXml, ChunkUnpackingFollowsJuce)
{
    juce::MemoryBlock packed;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("Root"), packed);
    const auto ours = SafeXml::parseBinaryChunk (packed.getData(), (int) packed.getSize());
    const auto juces = juce::AudioProcessor::getXmlFromBinary (packed.getData(), (int) packed.getSize());
    ASSERT_NE (ours, nullptr);
    ASSERT_NE (juces, nullptr);
    EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false));

    EXPECT_EQ (SafeXml::parseBinaryChunk (nullptr, 100), nullptr);
    // 8 bytes have room for marker and length but not for text.
    EXPECT_EQ (SafeXml::parseBinaryChunk (packed.getData(), 8), nullptr);
    EXPECT_EQ (SafeXml::parseBinaryChunk (packed.getData(), -1), nullptr);
}
