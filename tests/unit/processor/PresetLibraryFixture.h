/*
 * Gives each test a temporary user folder, a processor and a preset library whose dialog and
 * clipboard are plain members to set and read. The library is built on first use, so files and
 * processor state can be prepared before it. After that library() returns the same object, and
 * userBank() also switches it to the user bank.
 */
#pragma once

#include "PresetTestSupport.h"

#include "presets/browser/PresetLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace PresetTest
{
// A library on a temporary folder, with a save dialog that answers with a
// prepared file and a clipboard of its own.
class PresetLibraryTest : public ::testing::Test
{
protected:
    PresetLibrary& library()
    {
        if (model == nullptr)
        {
            auto dialog = [this] (const juce::File& initialFolder, PresetPlatform::FileChosen onChosen)
            {
                dialogFolder = initialFolder;
                // The answer arrives before the dialog call returns, so a test can check the
                // result right after saveAs; an empty optional stands for a cancel.
                onChosen (dialogAnswer);
            };
            PresetPlatform::Clipboard clipboard{ [this] (const juce::String& text)
                                                 { clipboardContent = text; },
                                                 [this] { return clipboardContent; } };
            model = std::make_unique<PresetLibrary> (processor, folder.get(), dialog, clipboard);
            model->onChange = [this] { ++changes; };
        }
        return *model;
    }

    PresetLibrary& userBank()
    {
        library().showUserBank();
        return library();
    }

    juce::File writePreset (const juce::String& fileName, const juce::String& presetName,
                            const juce::String& valueText = "0.25")
    {
        return writeText (folder / fileName, presetText (presetName, uniformAttributes (valueText)));
    }

    juce::StringArray rows() { return library().presetNames; }

    TemporaryFolder folder;
    Calvendrio2AudioProcessor processor;
    // Declared after the processor it works on, so that it is destroyed first.
    std::unique_ptr<PresetLibrary> model;
    std::optional<juce::File> dialogAnswer;
    juce::File dialogFolder;
    juce::String clipboardContent;
    int changes = 0;
};
} // namespace PresetTest
