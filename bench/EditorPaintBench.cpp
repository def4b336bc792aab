// The editor repaints itself completely on every 33 ms tick: the cost of one
// such paint, children included, into an image of the window's size.

#include "editor/Calvendrio2AudioProcessorEditor.h"

#include <benchmark/benchmark.h>

namespace
{
void paintEditor (benchmark::State& state, bool dual)
{
    const auto width = (int) state.range (0);

    Calvendrio2AudioProcessor processor;
    processor.editorWidth = width;
    processor.editorHeight = width / 3;
    processor.setParameterNotifyingHost (16, dual ? 1.0f : 0.0f);

    Calvendrio2AudioProcessorEditor editor (processor);
    editor.timerCallback();

    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}

void BM_EditorPaintSingle (benchmark::State& state)
{
    paintEditor (state, false);
}

void BM_EditorPaintDual (benchmark::State& state)
{
    paintEditor (state, true);
}
} // namespace

BENCHMARK (BM_EditorPaintSingle)->Arg (900)->Arg (1800)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EditorPaintDual)->Arg (900)->Arg (1800)->Unit (benchmark::kMicrosecond);

// JUCE's GUI side (fonts, look-and-feel, message thread) lives for the run.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
