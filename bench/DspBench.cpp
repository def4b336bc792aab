// ns per call of the building blocks the processor runs per sample: two delay
// lines, four filter sections and one LFO advance per stereo frame.

#include "dsp/BiquadFilter.h"
#include "dsp/DelayLine.h"
#include "dsp/Lfo.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace
{
// A fixed block of noise-like input, so the work cannot be folded away.
const std::array<float, 4096>& input()
{
    static const auto block = []
    {
        std::array<float, 4096> b{};
        unsigned state = 12345u;

        for (auto& x : b)
        {
            state = state * 1664525u + 1013904223u;
            x = static_cast<float> (state >> 8) / static_cast<float> (1u << 24) * 1.8f - 0.9f;
        }

        return b;
    }();
    return block;
}

template <typename Call>
void runBlocks (benchmark::State& state, Call&& call)
{
    const auto& in = input();

    for (auto _ : state)
        for (const float x : in)
            benchmark::DoNotOptimize (call (x));

    state.SetItemsProcessed (state.iterations() * static_cast<int64_t> (in.size()));
    state.counters["ns/call"] =
        benchmark::Counter (static_cast<double> (state.iterations() * in.size()),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void delayLineSteady (benchmark::State& state)
{
    SampleRate rate (48000.0);
    DelayLine line (rate);
    line.setTarget (500.0f, true);
    line.setReverseRequest (state.range (0) != 0);
    runBlocks (state, [&] (float x) { return line.process (x); });
}

void delayLineGliding (benchmark::State& state)
{
    // A new target every 64 calls, as an LFO at full depth moves it at every
    // block start: the read head never settles.
    SampleRate rate (48000.0);
    DelayLine line (rate);
    line.setReverseRequest (state.range (0) != 0);
    int calls = 0;
    float phase = 0.0f;

    runBlocks (state,
               [&] (float x)
               {
                   if ((++calls & 63) == 0)
                   {
                       phase += 0.01f;
                       line.setTarget (500.0f + 50.0f * std::sin (phase), false);
                   }

                   return line.process (x);
               });
}

void delayLineFractionalWrite (benchmark::State& state)
{
    // Reversed in the middle of a glide, the write head takes over a fractional
    // read position and writes two samples per call from then on: the most work
    // one call can do.
    SampleRate rate (48000.0);
    DelayLine line (rate);
    line.setTarget (1000.0f, true);

    for (int k = 0; k < 1000; ++k)
        line.process (0.0f);

    line.setTarget (500.0f, false);

    for (int k = 0; k < 1000; ++k)
        line.process (0.0f);

    line.setReverseRequest (true);
    line.process (0.0f);

    if (line.getWritePos() == std::floor (line.getWritePos()))
        state.SkipWithError ("the write position should be fractional");

    runBlocks (state, [&] (float x) { return line.process (x); });
}

void biquadProcess (benchmark::State& state)
{
    const SampleRate rate (48000.0);
    BiquadFilter filter (rate);
    filter.setLowPass (5000.0f);
    runBlocks (state, [&] (float x) { return filter.process (x); });
}

void lfoAdvance (benchmark::State& state)
{
    const SampleRate rate (48000.0);
    Lfo lfo (rate);
    lfo.setRate (5.0f);
    runBlocks (state, [&] (float) { return lfo.advance(); });
}
} // namespace

BENCHMARK (delayLineSteady)->ArgName ("reversed")->Arg (0)->Arg (1);
BENCHMARK (delayLineGliding)->ArgName ("reversed")->Arg (0)->Arg (1);
BENCHMARK (delayLineFractionalWrite);
BENCHMARK (biquadProcess);
BENCHMARK (lfoAdvance);
