#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Every XML document the plug-in reads comes from outside: preset files that
// anyone can drop into the user folder, clipboard text and host state chunks.
// JUCE's parser recurses once per nesting level (and so do the element's
// destructor and its text walks), reads a whole file into memory, and expands
// DTD entities, even from other files. These functions put cheap checks in
// front of it so that no such input can exhaust memory or the stack:
//
// - a size cap, far above any real document (a preset is under 1 KB, a state
//   chunk under 600 bytes);
// - a cap on the number of element openings. Nesting can never be deeper than
//   the number of elements, and unlike a depth tracker this count cannot be
//   misled by quotes, comments or entities that it might read differently from
//   JUCE's parser;
// - no DTD, and no processing instruction but the declaration at the start:
//   our documents carry neither, and inside an element a processing
//   instruction followed by text sends JUCE's parser into an endless loop;
// - no parse error at all, and the text must end with the root element's end:
//   JUCE's parser carries on past some errors and takes a text cut off inside
//   a tag for a whole document.
//
// Text that is not valid UTF-8 is read as Latin-1, one character per byte, so a
// name typed in another encoding shows up legibly instead of as broken code
// units. Each function returns null when the input is refused or does not
// parse.
namespace SafeXml
{
constexpr std::size_t kMaxDocumentBytes = 1 << 20;
constexpr int kMaxElements = 256;

std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// Reads at most the first zero byte or numBytes, whichever comes first.
std::unique_ptr<juce::XmlElement> parse (const void* data, std::size_t numBytes);

// Only regular files are read: a named pipe would block the caller, a device
// could deliver bytes without end.
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

// Unpacks a chunk of juce::AudioProcessor::copyXmlToBinary by the same rules as
// getXmlFromBinary (magic number, length word, the text limited to the data
// given), then parses the text with the checks above.
std::unique_ptr<juce::XmlElement> parseBinaryChunk (const void* data, int sizeInBytes);

// The pre-scan alone: true when the text may be handed to JUCE's parser.
bool isWithinLimits (const juce::String& text);
} // namespace SafeXml
