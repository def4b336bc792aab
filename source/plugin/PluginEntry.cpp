// The plug-in as JUCE's format wrappers meet it: the function that creates the
// processor, and the processor's editor. The one place that knows both the
// processor and the window, so that the processor never includes the user
// interface (docs/ARCHITECTURE.md).

#include "editor/Calvendrio2AudioProcessorEditor.h"
#include "processor/Calvendrio2AudioProcessor.h"

juce::AudioProcessorEditor* Calvendrio2AudioProcessor::createEditor()
{
    return new Calvendrio2AudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Calvendrio2AudioProcessor();
}
