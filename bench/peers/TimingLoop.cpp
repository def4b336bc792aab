#include "TimingLoop.h"

#include "CpuCounters.h"
#include "HostedPlugin.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace peer_bench
{
namespace
{
int pinToCore (int cpu)
{
    if (cpu < 0)
        cpu = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO (&set);
    CPU_SET (cpu, &set);
    return pthread_setaffinity_np (pthread_self(), sizeof (set), &set) == 0 ? cpu : -1;
}

// Many blocks of noise at half scale, walked through in turn, so the delay
// lines always carry fresh signal and no block repeats within a round.
juce::AudioBuffer<float> makeNoise (int samples)
{
    juce::Random random (15);
    juce::AudioBuffer<float> noise (2, samples);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < samples; ++k)
            noise.setSample (c, k, 0.5f * (2.0f * random.nextFloat() - 1.0f));
    return noise;
}

class Runner
{
public:
    explicit Runner (const TimingOptions& o)
        : options (o)
        , noise (makeNoise (o.blockSize * 64))
        , buffer (2, o.blockSize)
    {
    }

    // Seconds spent inside processBlock for `blocks` blocks.
    double run (TimedPlugin& timed, int blocks)
    {
        using Clock = std::chrono::steady_clock;
        Clock::duration spent{};
        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, 0, noise, c, offset, options.blockSize);
            offset = (offset + options.blockSize) % noise.getNumSamples();
            midi.clear();

            const auto start = Clock::now();
            timed.plugin->processBlock (buffer, midi);
            spent += Clock::now() - start;

            timed.playHead->advance (options.blockSize, options.sampleRate);
        }
        return std::chrono::duration<double> (spent).count();
    }

private:
    const TimingOptions& options;
    juce::AudioBuffer<float> noise;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    int offset = 0;
};

int blocksFor (double seconds, const TimingOptions& options)
{
    return std::max (1, (int) (seconds * options.sampleRate / options.blockSize));
}
} // namespace

int timeInterleaved (std::vector<TimedPlugin>& plugins, const TimingOptions& options)
{
    std::atomic<bool> done{ false };
    int pinnedCore = -1;

    std::thread audioThread (
        [&]
        {
            pinnedCore = pinToCore (options.cpu);
            Runner runner (options);

            // Some plug-ins take up new settings in steps, a little each block
            // while a thread of theirs works (LSP allocates its delay buffers
            // one after the other), so the warm-up is paced a little like a
            // host's audio thread: one block for each plug-in, then a pause.
            for (int b = 0, warmUp = blocksFor (options.warmUpSeconds, options); b < warmUp; ++b)
            {
                for (auto& timed : plugins)
                    runner.run (timed, 1);
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }

            const int blocks = blocksFor (options.secondsPerRound, options);
            const double frames = (double) blocks * options.blockSize;
            const auto count = plugins.size();
            for (int round = 0; round < options.rounds; ++round)
                for (size_t i = 0; i < count; ++i)
                {
                    auto& timed = plugins[(i + (size_t) round) % count];
                    timed.nsPerFrame.push_back (runner.run (timed, blocks) * 1.0e9 / frames);
                }

            // Counted apart from the timing, so the counters cost the timing
            // nothing. The count takes in the copy of each block of noise
            // into the buffer and the clock readings: a few instructions per
            // frame, as the floor shows.
            CpuCounters counters;
            if (counters.available())
                for (auto& timed : plugins)
                {
                    counters.reset();
                    counters.resume();
                    runner.run (timed, blocks);
                    counters.pause();
                    timed.instructionsPerFrame = (double) counters.instructions() / frames;
                    timed.cyclesPerFrame = (double) counters.cycles() / frames;
                }
            done = true;
        });

    // The message thread stays responsive, as a host's would: hosted plug-ins
    // may post work to it while they process.
    while (!done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    audioThread.join();
    return pinnedCore;
}

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}
} // namespace peer_bench
