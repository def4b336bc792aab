/*
 * Supplies the real folder, save dialog and clipboard that the preset library uses unless it is
 * given others. The folder is worked out on each call, while the dialog and clipboard are handed
 * back as function objects to be called later.
 */
#include "presets/browser/PresetPlatform.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace PresetPlatform
{
juce::File linuxUserPresetFolder (const juce::String& xdgConfigHome, const juce::File& homeFolder)
{
    // An unset variable arrives as empty text, which is not an absolute path, so it takes the
    // .config branch. The check also keeps relative text away from the juce::File constructor,
    // which expects a full path.
    const auto configFolder = juce::File::isAbsolutePath (xdgConfigHome)
                                  ? juce::File (xdgConfigHome)
                                  : homeFolder.getChildFile (".config");
    return configFolder.getChildFile (kUserPresetPath);
}

juce::File userPresetFolder()
{
#if JUCE_LINUX || JUCE_BSD
    return linuxUserPresetFolder (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}),
                                  juce::File::getSpecialLocation (juce::File::userHomeDirectory));
#else
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory)
        .getChildFile (kUserPresetPath);
#endif
}

SaveDialog nativeSaveDialog()
{
    // The chooser must outlive its asynchronous callback; the returned function
    // owns it, and the callback only borrows it.
    auto activeChooser = std::make_shared<std::unique_ptr<juce::FileChooser>>();

    return [activeChooser] (const juce::File& initialFolder, FileChosen onChosen)
    {
        *activeChooser =
            std::make_unique<juce::FileChooser> ("Save preset as...", initialFolder, "*.vwpreset", true);

        const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                           juce::FileBrowserComponent::warnAboutOverwriting;

        (*activeChooser)
            ->launchAsync (flags,
                           [onChosen = std::move (onChosen)] (const juce::FileChooser& chooser)
                           {
                               // A cancelled dialog yields a default File, which is turned into
                               // nullopt so that callers need not know that convention.
                               const auto result = chooser.getResult();
                               onChosen (result == juce::File() ? std::nullopt
                                                                : std::optional<juce::File> (result));
                           });
    };
}

Clipboard systemClipboard()
{
    return { [] (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); },
             [] { return juce::SystemClipboard::getTextFromClipboard(); } };
}
} // namespace PresetPlatform
