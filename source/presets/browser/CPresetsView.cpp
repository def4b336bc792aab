/*
 * Connects the preset list and a set of invisible buttons to the preset library. A click arrives
 * in buttonClicked, which picks the action by component ID; the library does the work and reports
 * back through onChange, which refreshes the rows and repaints. Deleting takes two clicks: the
 * first only turns on deleteConfirmMode, which also switches what paint draws, and COMMIT or
 * CANCEL ends it.
 */
#include "presets/browser/CPresetsView.h"

#include "ui/UiColours.h"

namespace
{
struct ButtonInfo
{
    // The bank buttons' painted labels are taken from this text; the other buttons get their
    // labels in the painting functions.
    const char* text;
    bool togglesOnClick;
};

// By component ID "0" to "9". The texts are never seen: paint draws the labels.
constexpr std::array<ButtonInfo, PresetsViewLayout::numButtons> buttonInfos{ {
    { "USER", true },
    { "FACTORY", true },
    { "COPY", false },
    { "PASTE", false },
    { "SAVE", false },
    { "DELETE", false },
    { "CLOSE", false },
    { "CANCEL", false },
    { "COMMIT", false },
    { "IGNORE", true },
} };
} // namespace

CPresetsView::CPresetsView (Calvendrio2AudioProcessor& p, PresetPlatform::SaveDialog saveDialog,
                            PresetPlatform::Clipboard clipboard)
    : processor (p)
    , library (p, PresetPlatform::userPresetFolder(), std::move (saveDialog), std::move (clipboard))
{
    // Loads, saves, deletes and pastes all end here.
    library.onChange = [this]
    {
        // The list box keeps its own idea of the row count until told to ask getNumRows again.
        listBox.updateContent();
        repaint();
    };

    listBox.setModel (this);
    listBox.setColour (juce::ListBox::textColourId, UiColours::foregroundColour);
    listBox.setColour (juce::ListBox::backgroundColourId, UiColours::backgroundColour);
    listBox.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId,
                                              UiColours::foregroundColour.withAlpha ((juce::uint8) 0x80));
    // A row loads when the mouse is released, so that a drag can be told from
    // a click and loads nothing.
    listBox.setRowSelectedOnMouseDown (false);
    addAndMakeVisible (listBox);

    // Needs onChange and the model in place, so that the first fill already reaches the list box.
    refreshPresetList();
    createButtons();
    resized();
}

CPresetsView::~CPresetsView()
{
    // The list box is a member that holds a pointer to this object as its model, so it is detached
    // before the members are destroyed.
    listBox.setModel (nullptr);
}

void CPresetsView::createButtons()
{
    for (int id = 0; id < PresetsViewLayout::numButtons; ++id)
    {
        auto button = std::make_unique<juce::TextButton> (buttonInfos[(size_t) id].text);
        button->setComponentID (juce::String (id));
        button->setClickingTogglesState (buttonInfos[(size_t) id].togglesOnClick);
        // Fully transparent rather than hidden: a hidden component would receive no clicks.
        button->setAlpha (0.0f);
        addAndMakeVisible (*button);
        button->addListener (this);
        buttons[(size_t) id] = std::move (button);
    }

    // Both bank toggles come from the one processor flag, so exactly one starts lit. No
    // notification is sent, as this only shows existing state.
    buttons[ButtonId::userButton]->setToggleState (!processor.factoryBankShown, juce::dontSendNotification);
    buttons[ButtonId::factoryButton]->setToggleState (processor.factoryBankShown, juce::dontSendNotification);
    buttons[ButtonId::ignoreButton]->setToggleState (processor.ignoreMixOnPresetLoad,
                                                     juce::dontSendNotification);
}

void CPresetsView::resized()
{
    // Set first, because the row height, the list and the buttons are all measured in this unit,
    // and paint reads it too.
    scaleUnit = PresetsViewLayout::unitFor (getWidth());

    listBox.setRowHeight (PresetsViewLayout::rowHeight (scaleUnit));
    listBox.updateContent();
    listBox.setBounds (PresetsViewLayout::listBounds (scaleUnit));

    // A slot is null until createButtons has filled it, so a layout before that skips it.
    for (int id = 0; id < PresetsViewLayout::numButtons; ++id)
        if (buttons[(size_t) id] != nullptr)
            buttons[(size_t) id]->setBounds (PresetsViewLayout::buttonBounds (scaleUnit, id));
}

void CPresetsView::refreshPresetList()
{
    // The library's change callback updates the list box and repaints.
    library.refreshPresetList();
}

//==============================================================================
int CPresetsView::getNumRows()
{
    return library.presetNames.size();
}

void CPresetsView::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    // A drag inside the list is not a choice.
    if (event.getDistanceFromDragStart() > 0)
        return;

    library.loadRow (row);
}

//==============================================================================
void CPresetsView::buttonClicked (juce::Button* button)
{
    // The ID is the array index written as text in createButtons, so it converts straight back to
    // a ButtonId.
    switch (button->getComponentID().getIntValue())
    {
        case ButtonId::userButton:
            showBank (false);
            break;
        case ButtonId::factoryButton:
            showBank (true);
            break;
        case ButtonId::copyButton:
            library.copy();
            break;
        case ButtonId::pasteButton:
            library.paste();
            break;
        case ButtonId::saveButton:
            library.saveAs();
            break;
        case ButtonId::deleteButton:
            requestDelete();
            break;
        case ButtonId::closeButton:
            // Calling an empty std::function would throw, so CLOSE does nothing without an owner's
            // callback.
            if (onClose != nullptr)
                onClose();
            break;
        case ButtonId::cancelButton:
            deleteConfirmMode = false;
            repaint();
            break;
        case ButtonId::commitButton:
            commitDelete();
            break;
        case ButtonId::ignoreButton:
            // The button has already flipped itself by the time this runs, so its state is the new
            // choice.
            library.setIgnoreMixOnPresetLoad (button->getToggleState());
            button->repaint();
            break;
        default:
            break;
    }
}

void CPresetsView::showBank (bool factory)
{
    // The click has already flipped the clicked button, so a second click on USER would leave both
    // dark. Setting the pair here keeps exactly one lit.
    buttons[ButtonId::factoryButton]->setToggleState (factory, juce::dontSendNotification);
    buttons[ButtonId::userButton]->setToggleState (!factory, juce::dontSendNotification);
    if (factory)
        library.showFactoryBank();
    else
        library.showUserBank();
}

void CPresetsView::requestDelete()
{
    if (library.canDeleteSelectedRow())
    {
        deleteConfirmMode = true;
        repaint();
    }
}

void CPresetsView::commitDelete()
{
    // COMMIT is a live click area even while its strip is not drawn; outside confirm mode it must
    // delete nothing.
    if (!deleteConfirmMode)
        return;

    // Cleared before the delete, so that any callback it sets off already finds the mode ended.
    deleteConfirmMode = false;
    library.deleteSelectedRow();
    // Takes the strip off the screen without relying on the library to call onChange.
    repaint();
}
