/*
 * Puts a plug-in under three threads at once and tallies what comes out. The calling thread
 * prepares the plug-in, starts the automation and audio threads, then pumps messages and moves
 * states until the audio thread parks between segments or finishes. Parking is a handshake:
 * audioParked tells the caller it may prepare again, and resumeAudio lets rendering go on. The
 * report is handed back only after both threads have been joined, so its plain, non-atomic fields
 * are complete by then.
 */
#include "SoakRun.h"

#include "SoakPlayHead.h"
#include "SoakSignal.h"
#include "support/OutputBound.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr int kMessageSliceMs = 2;
constexpr int kSavedStates = 8;
constexpr auto kAutomationPause = std::chrono::microseconds (50);

// One block length: every fiftieth block is empty, the rest uniform in
// 1..kMaxBlock.
int nextBlockSize (juce::Random& random)
{
    if (random.nextInt (50) == 0)
        return 0;
    return 1 + random.nextInt (SoakSettings::kMaxBlock);
}

// Automation as a host's automation lanes deliver it: any value, with the
// ends of the travel often.
float nextAutomationValue (juce::Random& random)
{
    // Rolls 0 and 1 out of twenty give the two ends, 5 % each; the other eighteen give a uniform
    // value below 1.
    const int roll = random.nextInt (20);
    if (roll == 0)
        return 0.0f;
    if (roll == 1)
        return 1.0f;
    return random.nextFloat();
}

// Holds the plug-in and the parameter list by reference, so both must outlive it. No random
// generator is shared between threads, because juce::Random does no locking.
class Soak
{
public:
    Soak (juce::AudioPluginInstance& p, const std::vector<juce::AudioProcessorParameter*>& a,
          const SoakSettings& s)
        : plugin (p)
        , automated (a)
        , settings (s)
        , playHead (s.seed + 1)
        , signal (s.seed + 2)
    {
    }

    SoakReport run()
    {
        const auto started = std::chrono::steady_clock::now();
        plugin.setPlayHead (&playHead);
        // The first prepare comes before the audio thread exists, so no block reaches an
        // unprepared plug-in. front() needs at least one sample rate.
        prepare (settings.sampleRates.front());

        std::thread automationThread ([this] { automate(); });
        std::thread audioThread ([this] { renderAllSegments(); });

        for (size_t segment = 1; segment < settings.sampleRates.size(); ++segment)
        {
            serviceUntil ([this] { return audioParked.load(); });
            plugin.releaseResources();
            prepare (settings.sampleRates[segment]);
            // Cleared before the signal: once woken, the audio thread could park again first, and
            // a late false would then wipe out its true and leave both threads waiting.
            audioParked.store (false);
            resumeAudio.signal();
        }

        serviceUntil ([this] { return audioFinished.load(); });
        audioThread.join();
        // Set only once audio has ended, so parameter writes also go on while the plug-in is being
        // prepared again.
        automationDone.store (true);
        automationThread.join();

        plugin.releaseResources();
        // The play head dies with this object, so the plug-in must not keep its address.
        plugin.setPlayHead (nullptr);

        report.automationWrites = automationWrites.load();
        report.wallSeconds =
            std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();
        return report;
    }

private:
    void prepare (double rate)
    {
        plugin.setRateAndBufferSizeDetails (rate, SoakSettings::kMaxBlock);
        plugin.prepareToPlay (rate, SoakSettings::kMaxBlock);
        ++report.prepares;
    }

    // The message thread's share: messages, and state saves and restores.
    template <typename Done>
    void serviceUntil (Done done)
    {
        while (!done())
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (kMessageSliceMs);

            // The first pass has to save, as there is nothing to restore yet; later passes toss a
            // coin.
            if (savedStates.isEmpty() || stateRandom.nextBool())
            {
                juce::MemoryBlock state;
                plugin.getStateInformation (state);
                // Dropping the oldest keeps restores within the last eight saves.
                if (savedStates.size() == kSavedStates)
                    savedStates.remove (0);
                savedStates.add (std::move (state));
                ++report.stateSaves;
            }
            else
            {
                const auto& state = savedStates.getReference (stateRandom.nextInt (savedStates.size()));
                plugin.setStateInformation (state.getData(), (int) state.getSize());
                ++report.stateRestores;
            }
        }
    }

    void automate()
    {
        juce::Random random (settings.seed + 3);
        while (!automationDone.load())
        {
            // nextInt needs a positive range, so the parameter list must not be empty.
            auto* parameter = automated[(size_t) random.nextInt ((int) automated.size())];
            parameter->setValue (nextAutomationValue (random));
            automationWrites.fetch_add (1, std::memory_order_relaxed);
            std::this_thread::sleep_for (kAutomationPause);
        }
    }

    void renderAllSegments()
    {
        // Block sizes, transport, signal and automation use seed to seed + 3, so each draws its
        // own repeatable sequence.
        juce::Random random (settings.seed);
        juce::AudioBuffer<float> buffer (2, SoakSettings::kMaxBlock);
        juce::MidiBuffer midi;

        const auto totalFrames = static_cast<long long> (settings.secondsAt48k * 48000.0);
        const auto segments = static_cast<long long> (settings.sampleRates.size());

        for (long long segment = 0; segment < segments; ++segment)
        {
            if (segment > 0)
            {
                audioParked.store (true);
                // A signal sent before this wait begins is not lost: the event stays set until a
                // wait consumes it.
                resumeAudio.wait();
            }

            const double rate = settings.sampleRates[(size_t) segment];
            // A running total, not a length per segment: 600 s and three rates give ends at
            // 9,600,000, 19,200,000 and 28,800,000 frames. A block that overshoots one end
            // shortens the next segment instead of adding up.
            const auto segmentEnd = totalFrames * (segment + 1) / segments;

            while (report.frames < segmentEnd)
            {
                const int n = nextBlockSize (random);
                // The last argument keeps the storage allocated for kMaxBlock, so changing the
                // length does not reallocate.
                buffer.setSize (2, n, false, false, true);
                signal.fill (buffer, n, rate);
                playHead.nextBlock();

                // Armed around processBlock alone, so that the harness's own work between blocks
                // is not counted.
                alloccount::armThisThread (true);
                plugin.processBlock (buffer, midi);
                alloccount::armThisThread (false);

                check (buffer, n);
                report.frames += n;
                ++report.blocks;
                report.emptyBlocks += n == 0 ? 1 : 0;
            }
        }

        audioFinished.store (true);
    }

    void check (const juce::AudioBuffer<float>& buffer, int n)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            const float* samples = buffer.getReadPointer (channel);
            for (int k = 0; k < n; ++k)
            {
                const float magnitude = std::abs (samples[k]);
                if (!std::isfinite (samples[k]))
                    ++report.nonFiniteSamples;
                else if (magnitude > testsupport::kOutputBound)
                    ++report.samplesOverBound;
                // The argument order matters: comparing with NaN is false, so std::max keeps the
                // old peak, while an infinite sample does become the peak.
                report.peak = std::max (report.peak, magnitude);
            }
        }
    }

    juce::AudioPluginInstance& plugin;
    const std::vector<juce::AudioProcessorParameter*>& automated;
    const SoakSettings settings;

    SoakPlayHead playHead;
    SoakSignal signal;
    SoakReport report;

    juce::Random stateRandom{ 17 };
    juce::Array<juce::MemoryBlock> savedStates;

    std::atomic<bool> audioParked{ false };
    std::atomic<bool> audioFinished{ false };
    std::atomic<bool> automationDone{ false };
    std::atomic<long> automationWrites{ 0 };
    juce::WaitableEvent resumeAudio;
};
} // namespace

SoakReport runSoak (juce::AudioPluginInstance& plugin,
                    const std::vector<juce::AudioProcessorParameter*>& automated,
                    const SoakSettings& settings)
{
    Soak soak (plugin, automated, settings);
    return soak.run();
}
