/*
 * Holds the format rules of a preset document: which attribute carries a parameter, how the text
 * is laid out and how a name is cut from a path. The functions keep no state of their own. Reading
 * and the Width test both build their key with valueAttributeName, so they agree on it.
 */
#include "presets/PresetDocument.h"

#include "presets/StoredValue.h"

namespace PresetDocument
{
namespace
{
constexpr int kLineWrapLength = 60;
} // namespace

juce::String pluginVersion()
{
    return CALVENDRIO_VERSION_STRING;
}

juce::String valueAttributeName (int index)
{
    return juce::String (index);
}

juce::XmlElement::TextFormat fileFormat()
{
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.lineWrapLength = kLineWrapLength;
    format.newLineChars = "\r\n";
    return format;
}

juce::XmlElement::TextFormat clipboardFormat()
{
    auto format = juce::XmlElement::TextFormat().withoutHeader().singleLine();
    format.customEncoding = "UTF-8";
    return format;
}

bool isPresetElement (const juce::XmlElement& element, const juce::String& presetFileTag)
{
    return element.getTagName().equalsIgnoreCase (presetFileTag);
}

bool carriesWidth (const juce::XmlElement& element)
{
    return element.hasAttribute (valueAttributeName (ParamIndex::width));
}

float readValue (const juce::XmlElement& element, int index)
{
    const auto name = valueAttributeName (index);
    return element.hasAttribute (name) ? StoredValue::readNormalised (element.getStringAttribute (name))
                                       : 0.0f;
}

bool writeFile (const juce::XmlElement& element, const juce::File& target)
{
    // Hidden, and with an extension of its own, so that a file left behind by a
    // crash is never listed as a preset.
    const auto scratch = target.getParentDirectory().getNonexistentChildFile (
        "." + target.getFileNameWithoutExtension() + "_saving", ".tmp", false);
    // Deletes the scratch file when it goes out of scope, so the early returns below leave nothing
    // behind.
    juce::TemporaryFile temporary (target, scratch);

    {
        // The inner scope closes the stream before the rename, since Windows does not replace a
        // file from one that is still open.
        juce::FileOutputStream out (temporary.getFile());
        if (!out.openedOk())
            return false;

        element.writeTo (out, fileFormat());
        // Pushes buffered bytes out first, so that a full disk shows up in the status checked
        // next.
        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

juce::String nameFromPath (const juce::String& fullPath, const juce::String& separators)
{
    const auto separator = fullPath.lastIndexOfAnyOf (separators);
    const auto dot = fullPath.lastIndexOfChar ('.');

    // A dot before the last separator belongs to a folder: "/a.b/Dub" has separator 4 and dot 2,
    // so "Dub" is returned whole. Without a separator the index is -1 and the name starts at 0.
    if (separator + 1 < dot)
        return fullPath.substring (separator + 1, dot);

    return fullPath.substring (separator + 1);
}

juce::String nameFromPath (const juce::String& fullPath)
{
#if JUCE_WINDOWS
    return nameFromPath (fullPath, "\\/");
#else
    return nameFromPath (fullPath, juce::String::charToString (juce::File::getSeparatorChar()));
#endif
}
} // namespace PresetDocument
