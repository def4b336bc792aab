#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

// What the preset library needs from the operating system: the user folder, a
// save dialog and the clipboard. The library takes each as an argument, so tests
// give it a temporary folder, a file name and a clipboard of their own.
namespace PresetPlatform
{
// Called with the file the user chose, or with nothing when the dialog was
// cancelled.
using FileChosen = std::function<void (std::optional<juce::File>)>;

// Opens a save dialog starting in a folder. It may call back before returning.
using SaveDialog = std::function<void (const juce::File& initialFolder, FileChosen onChosen)>;

struct Clipboard
{
    std::function<void (const juce::String&)> copyText;
    std::function<juce::String()> getText;
};

constexpr const char* kUserPresetPath = "Velderwerk/Clv2/Presets/User";

// Windows and macOS: the machine-wide application data folder, shared by every
// user. Linux: that folder is /opt, which ordinary users cannot write, so the
// user's own configuration folder is used instead.
juce::File userPresetFolder();

// The Linux folder from the value of XDG_CONFIG_HOME and the home folder. An
// unset, empty or relative XDG_CONFIG_HOME means ~/.config, as the XDG base
// directory rules say.
juce::File linuxUserPresetFolder (const juce::String& xdgConfigHome, const juce::File& homeFolder);

// The operating system's save dialog: "Save preset as...", *.vwpreset, with
// its own question before overwriting a file. The dialog lives as long as the
// returned function (or until the next one is opened).
SaveDialog nativeSaveDialog();

Clipboard systemClipboard();
} // namespace PresetPlatform
