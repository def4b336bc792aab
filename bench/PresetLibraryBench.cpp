/*
 * Times three preset jobs: listing a folder of 2000 preset files, listing with the processor's
 * bank choice left as constructed, and loading a single file. The folder for the first and third
 * is filled beforehand with real files written by a processor, and lives exactly as long as the
 * benchmark function that declares it. Creating files, processor and library happens ahead of the
 * timed loops, so these measure the refresh or the load alone.
 */
#include "presets/browser/PresetLibrary.h"
#include "processor/Calvendrio2AudioProcessor.h"

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

namespace
{
// A user folder of presets saved by the plug-in itself, removed afterwards.
class PresetFolder
{
public:
    explicit PresetFolder (int numPresets)
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("calvendrio-presets-bench-" +
                                     juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())))
    {
        folder.createDirectory();
        Calvendrio2AudioProcessor processor;
        // Seeded with the preset count, so every run with the same count writes the same parameter
        // values and timings stay comparable.
        juce::Random random (numPresets);

        for (int preset = 0; preset < numPresets; ++preset)
        {
            for (int index = 0; index < 18; ++index)
                processor.setParameter (index, random.nextFloat());
            // Numbers are padded to four digits, so preset 7 becomes "Preset 0007.vwpreset".
            // loadPresetFile below spells out "Preset 0000.vwpreset" and has to follow any change
            // to this pattern.
            processor.savePresetFile (
                folder.getChildFile ("Preset " + juce::String (preset).paddedLeft ('0', 4) + ".vwpreset"));
        }
    }

    ~PresetFolder() { folder.deleteRecursively(); }

    juce::File folder;
};

void listUserBank (benchmark::State& state)
{
    const PresetFolder presets ((int) state.range (0));
    Calvendrio2AudioProcessor processor;
    processor.factoryBankShown = false;
    PresetLibrary library (processor, presets.folder, {}, {});

    // The first refresh is timed like the later ones; nothing is listed beforehand.
    for (auto _ : state)
    {
        library.refreshPresetList();
        benchmark::DoNotOptimize (library.presetNames.size());
    }

    state.counters["rows"] = (double) library.getNumRows();
}
BENCHMARK (listUserBank)->Arg (2000)->Unit (benchmark::kMillisecond);

void listFactoryBank (benchmark::State& state)
{
    Calvendrio2AudioProcessor processor;
    PresetLibrary library (processor, juce::File::getSpecialLocation (juce::File::tempDirectory), {}, {});

    for (auto _ : state)
    {
        library.refreshPresetList();
        benchmark::DoNotOptimize (library.presetNames.size());
    }
}
BENCHMARK (listFactoryBank)->Unit (benchmark::kMicrosecond);

void loadPresetFile (benchmark::State& state)
{
    const PresetFolder presets (1);
    const auto file = presets.folder.getChildFile ("Preset 0000.vwpreset");
    Calvendrio2AudioProcessor processor;

    for (auto _ : state)
        benchmark::DoNotOptimize (processor.loadPresetFile (file));
}
BENCHMARK (loadPresetFile)->Unit (benchmark::kMicrosecond);
} // namespace

// The processor needs JUCE's message manager for its notification timer.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
