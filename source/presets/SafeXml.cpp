#include "presets/SafeXml.h"

#include <cstring>
#include <vector>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
#include <sys/stat.h>
#endif

namespace SafeXml
{
namespace
{
constexpr juce::uint32 kBinaryChunkMagic = 0x21324356;
constexpr int kBinaryChunkHeaderBytes = 8;

bool startsWith (const char* text, const char* prefix) noexcept
{
    return std::strncmp (text, prefix, std::strlen (prefix)) == 0;
}

juce::String fromLatin1 (const char* bytes, std::size_t numBytes)
{
    std::vector<juce::juce_wchar> characters (numBytes + 1, 0);
    for (std::size_t i = 0; i < numBytes; ++i)
        characters[i] = static_cast<unsigned char> (bytes[i]);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}

// Bytes without a zero among them, as UTF-8 when they are valid UTF-8.
juce::String decodeText (const char* bytes, std::size_t numBytes)
{
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        numBytes -= 3;
    }

    if (juce::CharPointer_UTF8::isValidString (bytes, static_cast<int> (numBytes)))
        return juce::String (juce::CharPointer_UTF8 (bytes), juce::CharPointer_UTF8 (bytes + numBytes));

    return fromLatin1 (bytes, numBytes);
}

bool isRegularFile (const juce::File& file)
{
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    struct stat info;
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
#else
    return file.existsAsFile();
#endif
}

std::unique_ptr<juce::XmlElement> parseCheckedText (const juce::String& untrimmedText)
{
    if (!isWithinLimits (untrimmedText))
        return nullptr;

    const auto text = untrimmedText.trimEnd();
    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();

    // JUCE's parser carries on past some errors, and takes a text cut off inside
    // a tag for a whole document: half a preset must not be applied.
    if (root == nullptr || document.getLastParseError().isNotEmpty())
        return nullptr;

    if (!(text.endsWith ("</" + root->getTagName() + ">") || text.endsWith ("/>")))
        return nullptr;

    return root;
}
} // namespace

bool isWithinLimits (const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > kMaxDocumentBytes)
        return false;

    // Markup is plain ASCII, and no byte of a multi-byte UTF-8 character is, so
    // the bytes can be scanned directly.
    int elements = 0;
    const auto* start = text.toRawUTF8();
    while (juce::CharacterFunctions::isWhitespace (*start))
        ++start;

    for (const char* p = start; *p != 0; ++p)
    {
        if (*p != '<')
            continue;

        const char next = p[1];

        // A processing instruction inside an element, followed by text, sends
        // JUCE's parser round in circles for ever; only the declaration at the
        // very start is let through.
        if (next == '?')
        {
            if (p != start)
                return false;

            continue;
        }

        // Closing tags never open an element.
        if (next == '/')
            continue;

        if (next == '!')
        {
            if (startsWith (p + 2, "--") || startsWith (p + 2, "[CDATA["))
                continue;

            return false;
        }

        if (++elements > kMaxElements)
            return false;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return parseCheckedText (text);
}

std::unique_ptr<juce::XmlElement> parse (const void* data, std::size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);
    const auto* zero = static_cast<const char*> (std::memchr (bytes, 0, numBytes));
    const auto textBytes = zero != nullptr ? static_cast<std::size_t> (zero - bytes) : numBytes;

    if (textBytes > kMaxDocumentBytes)
        return nullptr;

    return parseCheckedText (decodeText (bytes, textBytes));
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    if (!isRegularFile (file) || file.getSize() > static_cast<juce::int64> (kMaxDocumentBytes))
        return nullptr;

    juce::FileInputStream in (file);
    if (!in.openedOk())
        return nullptr;

    // The limit holds even if the file grows while it is read.
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, static_cast<juce::pointer_sized_int> (kMaxDocumentBytes + 1));
    if (bytes.getSize() == 0 || bytes.getSize() > kMaxDocumentBytes)
        return nullptr;

    const auto* text = static_cast<const char*> (bytes.getData());
    if (bytes.getSize() >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (text) ||
                                 juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (text)))
        return parseCheckedText (
            juce::String::createStringFromData (text, static_cast<int> (bytes.getSize())));

    return parse (bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> parseBinaryChunk (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= kBinaryChunkHeaderBytes ||
        juce::ByteOrder::littleEndianInt (data) != kBinaryChunkMagic)
        return nullptr;

    const auto declaredLength =
        static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    if (declaredLength <= 0)
        return nullptr;

    const auto textLength = juce::jmin (sizeInBytes - kBinaryChunkHeaderBytes, declaredLength);
    return parse (juce::addBytesToPointer (data, kBinaryChunkHeaderBytes),
                  static_cast<std::size_t> (textLength));
}
} // namespace SafeXml
