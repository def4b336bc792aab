#pragma once

#include "processor/Calvendrio2AudioProcessor.h"

#include <juce_core/juce_core.h>

#include <array>

namespace PresetTest
{
using Values = std::array<float, 18>;

inline Values valuesOf (Calvendrio2AudioProcessor& processor)
{
    Values values{};
    for (int index = 0; index < 18; ++index)
        values[(size_t) index] = processor.getParameter (index);
    return values;
}

// Dual mode first, so that Delay Time 2 keeps a value of its own.
inline void setValues (Calvendrio2AudioProcessor& processor, const Values& values)
{
    processor.setParameter (ParamIndex::mode, values[ParamIndex::mode]);
    for (int index = 0; index < 18; ++index)
        processor.setParameter (index, values[(size_t) index]);
}

// A folder of its own under the system's temporary folder, removed afterwards.
// The random part keeps test processes that run side by side apart.
class TemporaryFolder
{
public:
    TemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("calvendrio-presets-test-" +
                                     juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder() { folder.deleteRecursively(); }

    const juce::File& get() const noexcept { return folder; }
    juce::File operator/ (const juce::String& name) const { return folder.getChildFile (name); }

private:
    juce::File folder;
};

// Written in place: File::replaceWithText would go through a temporary file
// whose longer name some tests cannot allow.
inline juce::File writeBytes (const juce::File& file, const void* data, size_t numBytes)
{
    juce::FileOutputStream out (file);
    if (out.openedOk())
    {
        out.setPosition (0);
        out.truncate();
        out.write (data, numBytes);
    }
    return file;
}

inline juce::File writeText (const juce::File& file, const juce::String& text)
{
    const auto utf8 = text.toStdString();
    return writeBytes (file, utf8.data(), utf8.size());
}

inline juce::String fileText (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes.toString();
}

// A preset document as an earlier version or a hand edit may hold it.
inline juce::String presetText (const juce::String& name, const juce::String& attributes,
                                const juce::String& rootName = "Clv2PresetFile")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + rootName +
           " pluginVersion=\"2.1.2\" presetName=\"" + name + "\" " + attributes + "/>\r\n";
}

// Attributes "0" to "count - 1", all with the same value text.
inline juce::String uniformAttributes (const juce::String& valueText, int count = 18)
{
    juce::String attributes;
    for (int index = 0; index < count; ++index)
        attributes << index << "=\"" << valueText << "\" ";
    return attributes.trimEnd();
}
} // namespace PresetTest
