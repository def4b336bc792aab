#pragma once

#include "params/ParameterIndex.h"

#include <juce_core/juce_core.h>

// The preset document: one element (named by the processor's presetFileTag)
// with the attributes pluginVersion, presetName and one per parameter index,
// "0" to "17", each holding that parameter's normalised value. The same
// document is a .vwpreset file, clipboard text and an embedded factory preset.
namespace PresetDocument
{
constexpr const char* kPluginVersionAttribute = "pluginVersion";
constexpr const char* kPresetNameAttribute = "presetName";

// Width came last: a document from before it holds every value below it.
static_assert (ParamIndex::width == ParamIndex::count - 1, "Width must stay the last parameter");

// The current preset's name after a file could not be read as a preset.
inline const juce::String loadFailedName{ "Error Loading Preset" };

// Written into every document this version makes.
juce::String pluginVersion();

juce::String valueAttributeName (int index);

// On disk: declaration, an empty line, the element with its attributes wrapped
// after 60 characters, CRLF line ends, UTF-8.
juce::XmlElement::TextFormat fileFormat();

// On the clipboard: the element alone, on one line.
juce::XmlElement::TextFormat clipboardFormat();

// Root names are compared ignoring letter case, as earlier versions did.
bool isPresetElement (const juce::XmlElement& element, const juce::String& presetFileTag);

// A document carries Width when it has the attribute "17". Documents without it
// come from a version that had no Width control and sounded at full width, so
// loading one sets Width to 1.
//
// This looks at the value itself rather than at pluginVersion. The earlier test,
// "the trailing number of pluginVersion is below 3", reads "2.1.2" as 2 and so
// threw away the Width of every document this version writes; it misreads any
// version text that ends in a small number ("3.0") or in no number at all, and
// hand-edited or copied documents carry whatever version text they were given.
// Whether "17" is there is exactly the question of whether there is a Width to
// apply: a stored Width is never dropped, and a missing one never reads as 0,
// which would fold the stereo image to mono.
bool carriesWidth (const juce::XmlElement& element);

// The value stored for one index as a normalised value: any decimal text is
// read; a missing attribute or text that is no number reads 0; NaN reads 0 and
// anything outside [0, 1] is held at the nearer end, so hosts are never told
// of a value they cannot represent.
float readValue (const juce::XmlElement& element, int index);

// Writes the document to a hidden temporary file in the target's folder and
// renames it over the target, so a failed or interrupted save leaves an
// existing preset as it was and no half-written preset in the list.
bool writeFile (const juce::XmlElement& element, const juce::File& target);

// The preset's name from a file path: the text between the last separator and
// the last '.', or everything after the last separator when there is no '.'
// behind it.
juce::String nameFromPath (const juce::String& fullPath, const juce::String& separators);

// The same with this platform's separators: '/' on Linux and macOS, both '\\'
// and '/' on Windows.
juce::String nameFromPath (const juce::String& fullPath);
} // namespace PresetDocument
