// ns per stereo frame of processBlock at 48 kHz in blocks of 512, single
// threaded, for four settings: the defaults; Dual mode with Ping-Pong, full
// LFO depth, Saturation 50 % and Feedback -3 dB (the heaviest everyday case:
// both lines glide on every block); the heavy setting the peer comparison
// uses (the same switches, synced at 120 BPM, high feedback and a fast LFO);
// and Reverse with Loop.

#include "processor/Calvendrio2AudioProcessor.h"

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlock = 512;

struct Setting
{
    int index;
    float value;
    bool normalised = false; // else a real value
};

void renderBlocks (benchmark::State& state, std::initializer_list<Setting> settings)
{
    Calvendrio2AudioProcessor processor;
    auto& manager = processor.getParameterManager();
    for (const auto& s : settings)
        processor.setParameter (s.index, s.normalised ? s.value : manager.toNormalized (s.index, s.value));

    processor.setRateAndBufferSizeDetails (kSampleRate, kBlock);
    processor.prepareToPlay (kSampleRate, kBlock);

    // A fresh block of noise every time, so the lines always carry signal.
    juce::Random random (7);
    juce::AudioBuffer<float> source (2, kBlock * 16);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < source.getNumSamples(); ++k)
            source.setSample (c, k, 0.5f * (2.0f * random.nextFloat() - 1.0f));

    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    int offset = 0;

    // Two seconds first, so the delay lines are full and the loop settled.
    for (int i = 0; i < (int) (2.0 * kSampleRate) / kBlock; ++i)
        processor.processBlock (buffer, midi);

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, source, c, offset, kBlock);
        offset = (offset + kBlock) % source.getNumSamples();
        state.ResumeTiming();

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * kBlock);
    state.counters["ns_per_frame"] =
        benchmark::Counter ((double) kBlock * 1.0e-9,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void defaults (benchmark::State& state)
{
    renderBlocks (state, {});
}

void dualPingPongLfoSaturation (benchmark::State& state)
{
    renderBlocks (state, {
                             { ParamIndex::mode, 1.0f },
                             { ParamIndex::pingPong, 1.0f },
                             { ParamIndex::lfoDepth, 100.0f },
                             { ParamIndex::saturation, 50.0f },
                             { ParamIndex::feedback, -3.0f },
                         });
}

// In this order: Dual mode first, so that Delay Time 1 no longer carries
// Delay Time 2 along. Without a play head the tempo stays at 120 BPM.
void heavy (benchmark::State& state)
{
    renderBlocks (state, {
                             { ParamIndex::mode, 1.0f },
                             { ParamIndex::tempoSync, 1.0f },
                             { ParamIndex::pingPong, 1.0f },
                             { ParamIndex::lfoDepth, 100.0f },
                             { ParamIndex::lfoRate, 0.8f, true },
                             { ParamIndex::saturation, 50.0f },
                             { ParamIndex::feedback, 0.9f, true },
                             { ParamIndex::mix, 50.0f },
                             { ParamIndex::delayTime1, 0.3f, true },
                             { ParamIndex::delayTime2, 0.6f, true },
                         });
}

void reverseAndLoop (benchmark::State& state)
{
    renderBlocks (state, {
                             { ParamIndex::reverse, 1.0f },
                             { ParamIndex::loop, 1.0f },
                         });
}
} // namespace

BENCHMARK (defaults);
BENCHMARK (dualPingPongLfoSaturation);
BENCHMARK (heavy);
BENCHMARK (reverseAndLoop);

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
