// The preset box opens and closes the preset browser; the maker's name opens
// the about panel.

#include "EditorTestSupport.h"

using namespace EditorTest;

TEST (EditorPresetBox, OpensClosesAndReopensTheBrowser)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    auto& box = editor->getPresetButton();

    click (box);
    // A SafePointer turns null when its component is deleted, which lets the checks below tell a
    // browser that was only taken off the window from one that was destroyed.
    juce::Component::SafePointer<CPresetsView> first (editor->getPresetsView());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getParentComponent(), &*editor);
    EXPECT_TRUE (first->isShowing());
    EXPECT_TRUE (first->isAlwaysOnTop());
    // One pixel shorter than the 300 pixel window, so the browser leaves the bottom row uncovered.
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (0, 0, 900, 299));

    click (box);
    EXPECT_NE (first, nullptr) << "a closed browser is kept";
    EXPECT_EQ (first->getParentComponent(), nullptr);

    click (box);
    EXPECT_EQ (first, nullptr) << "each opening builds a fresh browser";
    ASSERT_NE (editor->getPresetsView(), nullptr);
    EXPECT_TRUE (editor->getPresetsView()->isShowing());
}

TEST (EditorPresetBox, CloseInTheBrowserTakesItOff)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);

    click (editor->getPresetButton());
    auto* view = editor->getPresetsView();
    // Closing from inside must leave the editor's pointer valid: the same view is still returned
    // afterwards, just not showing.
    click (view->getButton (CPresetsView::ButtonId::closeButton));

    EXPECT_EQ (editor->getPresetsView(), view);
    EXPECT_FALSE (view->isShowing());

    // Reopening replaces the browser, so the raw pointer taken above must not be used from here
    // on. The check asks the editor for the view again.
    click (editor->getPresetButton());
    EXPECT_TRUE (editor->getPresetsView()->isShowing()) << "the next click opens it again";
}

TEST (EditorPresetBox, ABrowserClosedWhileConfirmingReopensInNormalMode)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);

    click (editor->getPresetButton());
    editor->getPresetsView()->getLibrary().showUserBank();
    // The first of these two clicks takes the browser off and the second builds a new one. The
    // bank choice therefore has to outlive the view it was made in.
    click (editor->getPresetButton());
    click (editor->getPresetButton());

    EXPECT_FALSE (editor->getPresetsView()->isConfirmingDelete());
    EXPECT_TRUE (editor->getPresetsView()->getButton (CPresetsView::ButtonId::userButton).getToggleState())
        << "the bank last chosen";
}

TEST (EditorAboutPanel, CoversTheWindowUntilClicked)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    // Hosts and the standalone app may place the window below a bar of their own.
    editor->setTopLeftPosition (0, 30);

    click (editor->getAboutButton());
    juce::Component::SafePointer<vwAboutSplash> splash (editor->getAboutSplash());
    ASSERT_NE (splash, nullptr);
    EXPECT_EQ (splash->getParentComponent(), &*editor);
    // Bounds are relative to the editor, so they start at 0, 0 although the editor sits 30 pixels
    // down in its parent. A panel placed in the parent's coordinates would be off by that 30.
    EXPECT_EQ (splash->getBounds(), juce::Rectangle<int> (0, 0, 900, 300));
    EXPECT_TRUE (splash->isAlwaysOnTop());
    EXPECT_TRUE (splash->isVisible());

    // Calls the handler directly, so the panel deletes itself before the next line and no messages
    // need pumping. Only the SafePointer may be looked at afterwards.
    splash->mouseDown (mouseEvent (*splash, leftButton()));
    EXPECT_EQ (splash, nullptr) << "the first click closes it";
    EXPECT_EQ (editor->getAboutSplash(), nullptr);
}

TEST (EditorAboutPanel, GoesWithTheWindow)
{
    Calvendrio2AudioProcessor processor;
    // Declared outside the inner block so that it outlives the editor and can report the panel's
    // deletion after the window has gone.
    juce::Component::SafePointer<vwAboutSplash> splash;

    {
        OpenEditor editor (processor);
        click (editor->getAboutButton());
        splash = editor->getAboutSplash();
        ASSERT_NE (splash, nullptr);
    }

    EXPECT_EQ (splash, nullptr) << "a panel still open when the window closes is deleted with it";
}
