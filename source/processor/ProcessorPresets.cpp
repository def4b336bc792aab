// The processor's preset operations: writing, saving, loading and applying
// preset documents, and the factory bank.

#include "presets/FactoryPresets.h"
#include "presets/PresetDocument.h"
#include "presets/SafeXml.h"
#include "processor/Calvendrio2AudioProcessor.h"

namespace
{
std::unique_ptr<juce::XmlElement> parseFactoryPreset (int index)
{
    // The range check comes before the name table is indexed. The null it returns is the same
    // answer callers get for a document that does not parse, so they test only once.
    if (index < 0 || index >= kNumFactoryPresets)
        return nullptr;

    int size = 0;
    const auto* data = getEmbeddedResource (embeddedResourceNames[index], size);
    return SafeXml::parse (data, static_cast<std::size_t> (size));
}
} // namespace

// Saving to a file and copying as text both come through here. The name written is whatever
// currentPresetName holds at the time, so a caller that renames the preset must do it first.
void Calvendrio2AudioProcessor::writePresetXml (juce::XmlElement& element)
{
    element.setAttribute (PresetDocument::kPluginVersionAttribute, PresetDocument::pluginVersion());
    element.setAttribute (PresetDocument::kPresetNameAttribute, currentPresetName);

    // JUCE writes a double with at least 15 significant digits, more than the
    // nine a float needs, so every value reads back exactly.
    for (int index = 0; index < ParamIndex::count; ++index)
        element.setAttribute (PresetDocument::valueAttributeName (index),
                              static_cast<double> (paramManager->getNormalizedValue (index)));
}

bool Calvendrio2AudioProcessor::savePresetFile (const juce::File& file)
{
    // Set before the element is filled, so that the document carries its own file's name. The new
    // name stays even when the write below fails.
    currentPresetName = PresetDocument::nameFromPath (file.getFullPathName());

    juce::XmlElement element (presetFileTag);
    writePresetXml (element);
    editorNeedsRefresh.store (true, std::memory_order_relaxed);

    return PresetDocument::writeFile (element, file);
}

bool Calvendrio2AudioProcessor::loadPresetFile (const juce::File& file)
{
    const auto element = SafeXml::parseFile (file);

    if (element != nullptr && PresetDocument::isPresetElement (*element, presetFileTag))
        return applyPresetXml (*element);

    // A failed load shows in the name only: no parameter has been touched at this point.
    currentPresetName = PresetDocument::loadFailedName;
    return false;
}

// Unlike a failed file load, rejected text leaves the current preset name as it was.
bool Calvendrio2AudioProcessor::loadPresetText (const juce::String& text)
{
    const auto element = SafeXml::parse (text);
    return element != nullptr && applyPresetXml (*element);
}

juce::String Calvendrio2AudioProcessor::getPresetText()
{
    juce::XmlElement element (presetFileTag);
    writePresetXml (element);
    return element.toString (PresetDocument::clipboardFormat());
}

bool Calvendrio2AudioProcessor::applyPresetXml (const juce::XmlElement& element)
{
    // Checked before anything changes, so a foreign document leaves the name and every parameter
    // alone. Text and factory presets have no other check of the tag.
    if (!PresetDocument::isPresetElement (element, presetFileTag))
        return false;

    currentPresetName = element.getStringAttribute (PresetDocument::kPresetNameAttribute);

    // Documents from before the Width control sounded at full width.
    int count = ParamIndex::count;
    if (!PresetDocument::carriesWidth (element))
    {
        setParameterNotifyingHost (ParamIndex::width, 1.0f);
        // The loop below then stops just short of Width and cannot overwrite the 1.0 set above.
        // This relies on Width being the last index: a parameter placed after it would be skipped
        // too.
        count = ParamIndex::width;
    }

    for (int index = 0; index < count; ++index)
    {
        // The document's Mix is passed over and the current one stays.
        if (index == ParamIndex::mix && ignoreMixOnPresetLoad)
            continue;

        setParameterNotifyingHost (index, PresetDocument::readValue (element, index));
    }

    updateHostDisplay();
    editorNeedsRefresh.store (true, std::memory_order_relaxed);
    return true;
}

// Parses the whole embedded document on each call just to read its name; an index out of range
// gives an empty string.
juce::String Calvendrio2AudioProcessor::getFactoryPresetName (int index)
{
    if (const auto element = parseFactoryPreset (index))
        return element->getStringAttribute (PresetDocument::kPresetNameAttribute);

    return {};
}

bool Calvendrio2AudioProcessor::loadFactoryPreset (int index)
{
    const auto element = parseFactoryPreset (index);
    return element != nullptr && applyPresetXml (*element);
}
