#pragma once

#include "EditorTestSupport.h"

#include "presets/browser/CPresetsView.h"
#include "presets/browser/PresetPlatform.h"

#include <optional>

namespace EditorTest
{
// The whole test run keeps its user presets in a temporary folder (see
// PresetsTestSupport.cpp); this is it, emptied for each test.
juce::File emptiedUserPresetFolder();

// A save dialog that answers at once with a file chosen in advance, or as
// cancelled, and remembers where it was opened.
struct FakeSaveDialog
{
    std::optional<juce::File> answer;
    juce::File openedIn;
    int timesOpened = 0;

    PresetPlatform::SaveDialog function()
    {
        return [this] (const juce::File& folder, PresetPlatform::FileChosen onChosen)
        {
            openedIn = folder;
            ++timesOpened;
            onChosen (answer);
        };
    }
};

inline void writeUserPreset (const juce::File& folder, const juce::String& fileName,
                             const juce::String& presetName, float mix = 0.25f)
{
    juce::XmlElement document ("Clv2PresetFile");
    document.setAttribute ("pluginVersion", "2.1.2");
    document.setAttribute ("presetName", presetName);
    for (int index = 0; index < 18; ++index)
        document.setAttribute (juce::String (index), index == ParamIndex::mix ? mix : 0.5f);
    ASSERT_TRUE (document.writeTo (folder.getChildFile (fileName)));
}

// A press and release on one row of the list, optionally moved in between.
inline void clickRow (CPresetsView& view, int row, juce::Point<float> drag = {})
{
    // The list box's own row component under the middle of the row.
    auto& list = view.getListBox();
    const auto rowHeight = list.getRowHeight();
    auto* rowComponent = list.getComponentAt (list.getWidth() / 4, row * rowHeight + rowHeight / 2);
    ASSERT_NE (rowComponent, nullptr);
    ASSERT_EQ (list.getRowNumberOfComponent (rowComponent), row) << "row " << row << " is not on screen";

    rowComponent->mouseDown (mouseEvent (*rowComponent, leftButton()));
    if (drag != juce::Point<float>())
        rowComponent->mouseDrag (mouseEvent (*rowComponent, leftButton(), 1, drag));
    rowComponent->mouseUp (mouseEvent (*rowComponent, leftButton(), 1, drag));
}

// A browser as the editor shows it, 900 x 299, in a window on the desktop.
struct OpenBrowser
{
    explicit OpenBrowser (Calvendrio2AudioProcessor& p, PresetPlatform::SaveDialog dialog = {})
        : view (p, dialog ? std::move (dialog) : PresetPlatform::nativeSaveDialog())
    {
        view.setBounds (0, 0, 900, 299);
        view.addToDesktop (0);
        view.setVisible (true);
    }

    CPresetsView* operator->() { return &view; }
    CPresetsView& operator*() { return view; }

    juce::TextButton& button (int id) { return view.getButton (id); }
    juce::StringArray rows() { return view.getLibrary().presetNames; }

    CPresetsView view;
};
} // namespace EditorTest
