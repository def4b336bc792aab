/*
 * Keeps two parallel lists, row names and user files, in step with the bank chosen on the
 * processor, and turns row clicks, saving, deleting and clipboard use into calls on that
 * processor. Changing bank, saving and deleting go through refreshPresetList, which rebuilds the
 * rows and ends in notifyChange; loading and pasting leave the rows alone and only notify. Which
 * row is current is never stored: it is worked out by comparing names with the processor's
 * currentPresetName.
 */
#include "presets/browser/PresetLibrary.h"

#include "presets/FactoryPresets.h"
#include "presets/PresetDocument.h"
#include "presets/SafeXml.h"
#include "processor/Calvendrio2AudioProcessor.h"

#include <algorithm>

PresetLibrary::PresetLibrary (Calvendrio2AudioProcessor& p, juce::File userFolder,
                              PresetPlatform::SaveDialog dialog, PresetPlatform::Clipboard systemClipboard)
    : userPresetFolder (std::move (userFolder))
    , processor (p)
    , saveDialog (std::move (dialog))
    , clipboard (std::move (systemClipboard))
{
    if (!userPresetFolder.isDirectory())
        userPresetFolder.createDirectory();

    // onChange cannot be set yet, so this first refresh fills the rows without calling anyone.
    refreshPresetList();
}

//==============================================================================
void PresetLibrary::refreshPresetList()
{
    presetNames.clear();

    if (processor.factoryBankShown)
        listFactoryBank();
    else
        listUserBank();

    notifyChange();
}

void PresetLibrary::listFactoryBank()
{
    for (int index = 0; index < kNumFactoryPresets; ++index)
        presetNames.add (processor.getFactoryPresetName (index));
}

void PresetLibrary::listUserBank()
{
    // The false keeps the search out of subfolders, though the subfolders themselves are returned
    // and have to be skipped below.
    auto entries = userPresetFolder.findChildFiles (
        juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*");
    std::sort (entries.begin(), entries.end(),
               [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });

    // Cleared before the early return, so that the placeholder row never has a file behind it.
    presetFiles.clear();

    if (entries.isEmpty())
    {
        presetNames.add (noUserPresetsName);
        return;
    }

    // A skipped entry adds to neither list and a kept one adds to both, which keeps row i and file
    // i together.
    for (const auto& entry : entries)
    {
        if (entry.isDirectory() || !entry.hasFileExtension (kFileExtension))
            continue;

        const auto document = SafeXml::parseFile (entry);
        presetNames.add (document != nullptr
                             ? document->getStringAttribute (PresetDocument::kPresetNameAttribute)
                             : entry.getFileName());
        presetFiles.add (entry);
    }
}

bool PresetLibrary::rowShowsCurrentPreset (int row) const
{
    // StringArray gives an empty string for a row out of range, so without the bounds check an
    // empty current name would match a row that does not exist.
    return juce::isPositiveAndBelow (row, presetNames.size()) &&
           presetNames[row] == processor.currentPresetName;
}

void PresetLibrary::loadRow (int row)
{
    selectedRow = row;

    if (!processor.factoryBankShown)
    {
        // juce::Array returns a default File for an index out of range, so the placeholder row
        // reaches loadPresetFile with an empty file.
        const auto file = presetFiles[row];
        // A successful load clears the remembered failure; canDeleteSelectedRow relies on this.
        lastFailedFile = processor.loadPresetFile (file) ? juce::File() : file;
    }
    else if (juce::isPositiveAndBelow (row, kNumFactoryPresets))
    {
        processor.loadFactoryPreset (row);
    }

    notifyChange();
}

//==============================================================================
PresetLibrary::SaveTarget PresetLibrary::saveTargetFor (const juce::File& chosen)
{
    auto name = PresetDocument::nameFromPath (chosen.getFullPathName());
    auto file = chosen;

    // A name of 31 characters stays whole, while one of 32 is cut to 30 and the file is renamed to
    // match, in the same folder.
    if (name.length() > kMaxNameLength)
    {
        name = name.substring (0, kShortenedNameLength);
        file = chosen.getParentDirectory().getChildFile (name + kFileExtension);
    }

    return { name, file.withFileExtension (kFileExtension) };
}

void PresetLibrary::saveAs()
{
    if (!saveDialog)
        return;

    // The callback may run long after this method returns and uses this. The native dialog's
    // chooser is owned by the saveDialog member, so it goes when the library does.
    saveDialog (userPresetFolder,
                [this] (std::optional<juce::File> chosen)
                {
                    if (chosen.has_value())
                        saveChosenFile (*chosen);
                });
}

bool PresetLibrary::saveChosenFile (const juce::File& chosen)
{
    const auto target = saveTargetFor (chosen);
    processor.currentPresetName = target.name;

    if (!processor.savePresetFile (target.file))
        return false;

    // Runs after the write, so that a newly created file is found by the folder scan.
    refreshPresetList();
    processor.updateHostDisplay();
    return true;
}

//==============================================================================
bool PresetLibrary::canDeleteSelectedRow() const
{
    if (processor.factoryBankShown || !juce::isPositiveAndBelow (selectedRow, presetFiles.size()))
        return false;

    if (rowShowsCurrentPreset (selectedRow))
        return true;

    // The failed file is remembered even when a factory preset is loaded afterwards, so the
    // current name must still be the load-failed one for the row to count.
    return lastFailedFile != juce::File() && presetFiles[selectedRow] == lastFailedFile &&
           processor.currentPresetName == PresetDocument::loadFailedName;
}

bool PresetLibrary::deleteSelectedRow()
{
    // The factory bank leaves the user bank's files in place; they must not be
    // reachable from it.
    if (processor.factoryBankShown || !juce::isPositiveAndBelow (selectedRow, presetFiles.size()))
        return false;

    // The result is taken before the refresh, which rebuilds presetFiles and may put another file
    // at selectedRow. JUCE also reports true when the file was already gone.
    const auto deleted = presetFiles[selectedRow].deleteFile();
    refreshPresetList();
    return deleted;
}

//==============================================================================
void PresetLibrary::copy()
{
    // The text is kept here even when no clipboard function was supplied.
    clipboardText = processor.getPresetText();

    if (clipboard.copyText)
        clipboard.copyText (clipboardText);
}

void PresetLibrary::paste()
{
    clipboardText = clipboard.getText ? clipboard.getText() : juce::String();
    processor.loadPresetText (clipboardText);
    processor.updateHostDisplay();
    notifyChange();
}

//==============================================================================
void PresetLibrary::showUserBank()
{
    // Must be set before the refresh, which reads it to choose the bank to list.
    processor.factoryBankShown = false;
    refreshPresetList();
}

void PresetLibrary::showFactoryBank()
{
    processor.factoryBankShown = true;
    refreshPresetList();
}

bool PresetLibrary::isFactoryBankShown() const
{
    return processor.factoryBankShown;
}

void PresetLibrary::setIgnoreMixOnPresetLoad (bool shouldIgnore)
{
    processor.ignoreMixOnPresetLoad = shouldIgnore;
}

bool PresetLibrary::isIgnoringMixOnPresetLoad() const
{
    return processor.ignoreMixOnPresetLoad;
}

void PresetLibrary::notifyChange()
{
    if (onChange)
        onChange();
}
