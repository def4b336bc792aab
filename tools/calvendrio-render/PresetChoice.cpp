/*
 * Loads the preset named on the command line, trying a file first and the factory list second. A
 * text that looks like a file is settled there, with no fallback to the factory names, so an
 * existing file hides a factory preset of the same name.
 */
#include "PresetChoice.h"

#include "presets/FactoryPresets.h"
#include "processor/Calvendrio2AudioProcessor.h"

namespace
{
juce::String simplified (const juce::String& text)
{
    return text.removeCharacters (" -_").toLowerCase();
}

// "02 - Quarter Pong" answers to its full name, to "Quarter Pong" and to 2.
bool namesPreset (const juce::String& wanted, const juce::String& presetName, int number)
{
    // Empty when the name has no " - ", and then it must not match a wanted text that simplifies
    // to nothing.
    const auto bare = presetName.fromFirstOccurrenceOf (" - ", false, false);
    return simplified (wanted) == simplified (presetName) ||
           (bare.isNotEmpty() && simplified (wanted) == simplified (bare)) ||
           (wanted.containsOnly ("0123456789") && wanted.getIntValue() == number);
}

bool looksLikeAFile (const std::string& text, const juce::File& file)
{
    // The extension or a slash is enough even if nothing exists there, so a mistyped path is
    // reported as a missing file and not as an unknown preset.
    return file.existsAsFile() || juce::String (text).endsWithIgnoreCase (".vwpreset") ||
           juce::String (text).containsChar ('/');
}
} // namespace

std::string applyPreset (Calvendrio2AudioProcessor& processor, const std::string& nameOrFile)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (nameOrFile));

    if (looksLikeAFile (nameOrFile, file))
    {
        if (!file.existsAsFile())
            return "cannot find the preset file " + nameOrFile;
        if (!processor.loadPresetFile (file))
            return "cannot load " + nameOrFile + ": it is not a Calvendrio 2 preset";
        return {};
    }

    juce::String names;
    for (int index = 0; index < kNumFactoryPresets; ++index)
    {
        const auto name = processor.getFactoryPresetName (index);
        // Preset numbers start at 1, so an empty text, whose integer value is 0, matches none.
        if (namesPreset (juce::String (nameOrFile), name, index + 1))
            return processor.loadFactoryPreset (index)
                       ? std::string()
                       : "the factory preset " + nameOrFile + " cannot be loaded";
        names << (index == 0 ? "" : ", ") << name;
    }

    return "unknown preset \"" + nameOrFile + "\"; the factory presets are: " + names.toStdString() +
           " (or give a .vwpreset file)";
}
