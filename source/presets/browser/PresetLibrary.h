#pragma once

#include "presets/browser/PresetPlatform.h"

#include <juce_core/juce_core.h>

#include <functional>

class Calvendrio2AudioProcessor;

// The list model behind the preset browser: the bank shown, its rows and the
// files behind them, and what the browser's buttons and list clicks do. It has
// no window of its own, so tests drive it exactly as the browser does.
//
// The bank choice and the Mix option live on the processor, so they outlast any
// browser. The current preset is known only by the processor's
// currentPresetName; a row shows the current preset when its name equals it.
class PresetLibrary
{
public:
    static constexpr const char* kFileExtension = ".vwpreset";

    // A saved name may have 31 characters; a longer one keeps its first 30.
    static constexpr int kMaxNameLength = 31;
    static constexpr int kShortenedNameLength = 30;

    inline static const juce::String noUserPresetsName{ "No User Presets" };

    // Creates the user folder (and its parents) when it does not exist; a
    // failure shows only as an empty user bank. The list starts on the bank
    // the processor last showed.
    PresetLibrary (Calvendrio2AudioProcessor& processor, juce::File userFolder,
                   PresetPlatform::SaveDialog saveDialog = PresetPlatform::nativeSaveDialog(),
                   PresetPlatform::Clipboard clipboard = PresetPlatform::systemClipboard());

    // Called whenever the rows or the current preset may have changed, so that
    // the browser updates its list box and repaints.
    std::function<void()> onChange;

    //==============================================================================
    // Rebuilds the rows of the bank shown. The user bank lists each .vwpreset
    // under its stored presetName in file-name order; a file that cannot be
    // read as XML is listed under its file name, so that it can be found and
    // deleted. An empty or missing folder shows the single row
    // "No User Presets".
    void refreshPresetList();

    int getNumRows() const { return presetNames.size(); }
    juce::String getRowName (int row) const { return presetNames[row]; }

    // Exact, case-sensitive comparison with the current preset's name.
    bool rowShowsCurrentPreset (int row) const;

    // A click on a row: loads that user file or factory preset. The placeholder
    // row has no file and so fails with "Error Loading Preset".
    void loadRow (int row);

    //==============================================================================
    // Asks for a file (starting in the user folder) and saves the current
    // preset into it, named after the file.
    void saveAs();

    // The file a chosen one is saved as, with the name the preset gets: the
    // name is cut to kShortenedNameLength characters when it is longer than
    // kMaxNameLength, and any typed extension becomes .vwpreset.
    struct SaveTarget
    {
        juce::String name;
        juce::File file;
    };
    static SaveTarget saveTargetFor (const juce::File& chosen);

    // Saves into the file as the dialog's answer would; true when written.
    bool saveChosenFile (const juce::File& chosen);

    //==============================================================================
    // Deleting takes two steps. The first asks whether the selected row may be
    // deleted: only in the user bank, and only when it shows the current
    // preset, or when it is the file whose load has just failed (a broken file
    // can never become the current preset). The browser then asks for
    // confirmation and the second step deletes that row's file.
    bool canDeleteSelectedRow() const;
    bool deleteSelectedRow();

    //==============================================================================
    void copy();
    // Text that is not a preset document changes no value and no name.
    void paste();

    //==============================================================================
    void showUserBank();
    void showFactoryBank();
    bool isFactoryBankShown() const;

    // When on, loading a preset leaves Mix as it is.
    void setIgnoreMixOnPresetLoad (bool shouldIgnore);
    bool isIgnoringMixOnPresetLoad() const;

    //==============================================================================
    juce::File userPresetFolder;
    juce::StringArray presetNames;
    // In the user bank the file behind row i at index i; empty while the
    // placeholder row shows.
    juce::Array<juce::File> presetFiles;
    // The row of the current preset; the browser also sets it to the row it
    // paints highlighted, so that delete acts on the preset the user sees.
    int selectedRow = 0;
    // The text last copied or pasted.
    juce::String clipboardText;

private:
    void listUserBank();
    void listFactoryBank();
    void notifyChange();

    Calvendrio2AudioProcessor& processor;
    PresetPlatform::SaveDialog saveDialog;
    PresetPlatform::Clipboard clipboard;
    juce::File lastFailedFile;

    JUCE_DECLARE_NON_COPYABLE (PresetLibrary)
};
