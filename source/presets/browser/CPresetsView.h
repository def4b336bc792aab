#pragma once

#include "presets/browser/PresetLibrary.h"
#include "presets/browser/PresetsViewLayout.h"
#include "processor/Calvendrio2AudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// The preset browser: the list of the chosen bank, the USER and FACTORY bank
// buttons, the action row (COPY, PASTE, SAVE, DELETE, CLOSE), the Mix option
// and, while a delete waits for confirmation, the confirmation strip. It draws
// every control itself; its buttons are invisible click areas. The presets
// and the actions on them belong to the PresetLibrary it drives.
class CPresetsView : public juce::Component, public juce::ListBoxModel, public juce::Button::Listener
{
public:
    using ButtonId = PresetsViewLayout::ButtonId;

    // The save dialog and the clipboard are the operating system's unless a
    // test gives its own; the user folder is the library's.
    explicit CPresetsView (Calvendrio2AudioProcessor&,
                           PresetPlatform::SaveDialog saveDialog = PresetPlatform::nativeSaveDialog(),
                           PresetPlatform::Clipboard clipboard = PresetPlatform::systemClipboard());
    ~CPresetsView() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    void buttonClicked (juce::Button*) override;

    // Rebuilds the list of the bank shown, then redraws it.
    void refreshPresetList();

    // Called by CLOSE; the owner takes the browser off the screen.
    std::function<void()> onClose;

    bool isConfirmingDelete() const noexcept { return deleteConfirmMode; }
    juce::TextButton& getButton (int id) noexcept { return *buttons[(size_t) id]; }
    juce::ListBox& getListBox() noexcept { return listBox; }
    PresetLibrary& getLibrary() noexcept { return library; }

private:
    Calvendrio2AudioProcessor& processor;
    PresetLibrary library;
    juce::ListBox listBox;
    std::array<std::unique_ptr<juce::TextButton>, PresetsViewLayout::numButtons> buttons;
    float scaleUnit = 0.0f;
    bool deleteConfirmMode = false;

    void createButtons();
    void showBank (bool factory);
    void requestDelete();
    void commitDelete();

    // Painting (CPresetsViewPainting.cpp).
    void paintBankButtons (juce::Graphics&);
    void paintDeleteConfirmation (juce::Graphics&);
    void paintActionRow (juce::Graphics&);
    void paintMixOption (juce::Graphics&);
    void paintPushButton (juce::Graphics&, int id, const juce::String& label);
    void paintDivider (juce::Graphics&, int id);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CPresetsView)
};
