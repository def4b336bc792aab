#include "PresetsTestSupport.h"

#include <cstdlib>

namespace
{
// Before anything runs, the user preset folder is moved into a temporary
// folder of this run, so no test ever reads or writes the user's own presets.
struct TemporaryConfigHome
{
    TemporaryConfigHome()
    {
        root.createDirectory();
        ::setenv ("XDG_CONFIG_HOME", root.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryConfigHome() { root.deleteRecursively(); }

    const juce::File root{ juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getChildFile ("calvendrio-editor-tests-" +
                                              juce::String (juce::Random().nextInt64())) };
};

const TemporaryConfigHome& configHome()
{
    static TemporaryConfigHome home;
    return home;
}

[[maybe_unused]] const auto& installedEarly = configHome();
} // namespace

namespace EditorTest
{
juce::File emptiedUserPresetFolder()
{
    const auto folder = PresetPlatform::userPresetFolder();

    // Never touch a folder outside this run's temporary one.
    if (!folder.isAChildOf (configHome().root))
    {
        ADD_FAILURE() << "the user preset folder is not the test's: " << folder.getFullPathName();
        return {};
    }

    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}
} // namespace EditorTest
