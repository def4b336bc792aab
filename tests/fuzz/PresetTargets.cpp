// Preset documents come from anywhere: files dropped into the user folder,
// text on the clipboard from another program. Loading one either applies a
// preset document or changes nothing but, for a file, the name that reports
// the failure; either way the processor is left whole.

#include "FuzzTargets.h"
#include "ProcessorProbe.h"

#include <unistd.h>

namespace fuzztargets
{
namespace
{
const juce::String kUnchangedName ("Unchanged");
const juce::String kFailedFileName ("Error Loading Preset");

std::string checkAfterLoad (Calvendrio2AudioProcessor& processor, bool loaded, const Values& before,
                            const juce::String& nameOnFailure)
{
    if (!loaded)
    {
        if (processor.currentPresetName != nameOnFailure)
            return "a failed load named the preset \"" + processor.currentPresetName.toStdString() + "\"";
        if (valuesOf (processor) != before)
            return "a failed load changed parameter values";
    }

    auto finding = checkValuesInRange (processor);
    if (finding.empty())
        finding = checkSound (processor);
    if (finding.empty())
        finding = checkStateRoundTrip (processor);
    return finding;
}

// One file per fuzzing process, rewritten for every input.
const juce::File& scratchFile()
{
    static const juce::File file =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("calvendrio-fuzz-" + juce::String (static_cast<int> (getpid())) + ".vwpreset");
    return file;
}
} // namespace

std::string presetText (const std::uint8_t* data, std::size_t size)
{
    Calvendrio2AudioProcessor processor;
    processor.currentPresetName = kUnchangedName;
    const auto before = valuesOf (processor);

    // The clipboard hands over text as JUCE reads it from raw bytes.
    const auto text = juce::String::createStringFromData (data, static_cast<int> (size));
    const bool loaded = processor.loadPresetText (text);

    const auto finding = checkAfterLoad (processor, loaded, before, kUnchangedName);
    deliverPendingMessages();
    return finding;
}

std::string presetFile (const std::uint8_t* data, std::size_t size)
{
    const auto& file = scratchFile();
    if (!file.replaceWithData (data, size))
        return "could not write the scratch file " + file.getFullPathName().toStdString();

    Calvendrio2AudioProcessor processor;
    processor.currentPresetName = kUnchangedName;
    const auto before = valuesOf (processor);
    const bool loaded = processor.loadPresetFile (file);

    const auto finding = checkAfterLoad (processor, loaded, before, kFailedFileName);
    deliverPendingMessages();
    return finding;
}
} // namespace fuzztargets
