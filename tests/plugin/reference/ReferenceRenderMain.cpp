// Renders every scenario through the processor itself (no plug-in wrapper) and
// writes, per scenario, the audio (raw 32-bit floats, channel after channel)
// and the state chunk the processor saves after the rendering. The
// host tests compare each format against these files, and against the
// parameter table (parameters.tsv: name, default, value, text) of a fresh one.
#include "RenderScenario.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdio>
#include <memory>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (!folder.createDirectory())
        return 1;

    // What a host should see of each parameter of a fresh instance.
    {
        const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        juce::StringArray lines;
        for (auto* parameter : processor->getParameters())
            lines.add (parameter->getName (1024) + "\t" + juce::String (parameter->getDefaultValue(), 7) +
                       "\t" + juce::String (parameter->getValue(), 7) + "\t" +
                       parameter->getCurrentValueAsText());
        if (!folder.getChildFile ("parameters.tsv").replaceWithText (lines.joinIntoString ("\n") + "\n"))
            return 1;
    }

    for (const auto& scenario : calvendrio_test::renderScenarios())
    {
        const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        const auto audio = calvendrio_test::render (*processor, scenario);

        juce::MemoryBlock samples;
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            samples.append (audio.getReadPointer (channel), sizeof (float) * (size_t) audio.getNumSamples());

        juce::MemoryBlock state;
        processor->getStateInformation (state);

        const juce::String name (scenario.name);
        if (!folder.getChildFile (name + ".f32").replaceWithData (samples.getData(), samples.getSize()) ||
            !folder.getChildFile (name + ".state").replaceWithData (state.getData(), state.getSize()))
            return 1;
    }

    return 0;
}
