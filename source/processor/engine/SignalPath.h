#pragma once

#include "dsp/BiquadFilter.h"
#include "dsp/CutoffRequest.h"
#include "dsp/DelayLine.h"
#include "dsp/Lfo.h"
#include "dsp/SampleRate.h"
#include "processor/engine/Saturation.h"

#include <atomic>
#include <optional>

class vw_paramManager;

// Everything the delay does to the sound, as plain C++: two tape-style delay
// lines with their filters, the LFO on the delay times, feedback saturation,
// the soft clip at each line input, and the Mix and Width matrix.
//
// Threads: reactToParameter() may run on any thread (host automation, the
// editor, state restores), and on several at once; it only writes relaxed
// atomics, each holding one parameter's value. Whatever depends on two
// parameters (the Mix gains on Output Level, the feedback gain on Loop) is
// combined on the audio thread at the block start, from one snapshot, so two
// writers can never leave a stale combination behind and a block never sees
// half of an update. A change made while a block runs takes effect at the next
// block start.
class SignalPath
{
public:
    SignalPath();

    // The reaction to a parameter write that the manager has already stored.
    void reactToParameter (int index, const vw_paramManager& manager) noexcept;

    // prepareToPlay: filter histories and both lines cleared.
    void resetForPlayback() noexcept;
    // releaseResources: both lines cleared, and the feedback they would hear.
    void clearLines() noexcept;

    bool sampleRateDiffers (double rate) const noexcept { return rate != lastSampleRate; }
    // Takes up a new host rate: sample-rate values, line buffers (may
    // allocate), Low Cut and the LFO increment. The caller re-applies x2 Time.
    void applySampleRate (double rate);

    // The per-block steps: control snapshot, tempo, delay times, high-cut
    // retuning, Width. hostBpm is the play head's tempo, if it delivered one.
    void beginBlock (std::optional<double> hostBpm, const vw_paramManager& manager) noexcept;
    // A state restore: the next block start takes up the delay times with a
    // jump, as a reset does, rather than by the tape glide. Any thread.
    void jumpToTheTimesAtNextBlock() noexcept { jumpAtNextBlock.store (true, std::memory_order_relaxed); }

    // The per-sample loop. Works in place: any of the pointers may alias, and
    // with one output channel (outLeft == outRight) the right-hand value stays.
    void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                  int numSamples) noexcept;

    float getLastLfoValue() const noexcept { return lastLfoValue.load (std::memory_order_relaxed); }
    float getDelayTime1() const noexcept { return delayTime1; }
    float getDelayTime2() const noexcept { return delayTime2; }
    double getHostBpm() const noexcept { return hostBpm; }
    float getHighCutHzLeft() const noexcept { return highCutL.getCutoff(); }
    float getHighCutHzRight() const noexcept { return highCutR.getCutoff(); }
    float getLowCutHz() const noexcept { return lowCutL.getCutoff(); }
    float getInputGain() const noexcept { return inputGain.load (std::memory_order_relaxed); }
    float getOutputGain() const noexcept { return outputGain.load (std::memory_order_relaxed); }
    // The gains as the next block will use them.
    float getFeedbackGain() const noexcept;
    float getDryGain() const noexcept;
    float getWetGain() const noexcept;
    float getFeedback1() const noexcept { return feedback1; }
    float getFeedback2() const noexcept { return feedback2; }
    const SampleRate& getSampleRate() const noexcept { return sampleRate; }
    const DelayLine& getDelayLine1() const noexcept { return delayLine1; }
    const DelayLine& getDelayLine2() const noexcept { return delayLine2; }
    const Lfo& getLfo() const noexcept { return lfo; }

    // The line-input clip and the feedback shaper (see Saturation.h).
    static float clip (float value) noexcept { return saturation::clip (value); }
    using FeedbackShaper = saturation::FeedbackShaper;
    static float shape (float feedback, float s) noexcept { return FeedbackShaper (s) (feedback); }

private:
    static constexpr float kMinDelayMs = 4.0f;
    static constexpr float kMaxDelayMs = 2000.0f;
    static constexpr float kLfoSwingMs = 50.0f;
    static constexpr float kHighCutHzPerMs = 1.9f;

    struct MixGains
    {
        float dry, wet;
    };
    // Each already multiplied by the output gain.
    static MixGains mixGains (float mixAmount, float outputGain) noexcept;

    static float decibelsToGain (float decibels) noexcept;
    void takeUpControls() noexcept;
    void takeUpLowCut() noexcept;
    void handOverTime (DelayLine& line, float milliseconds, bool synced, float syncProduct,
                       float& lastSyncProduct) noexcept;

    SampleRate sampleRate;

    std::atomic<float> lastLfoValue{ 0.0f };
    DelayLine delayLine1, delayLine2;
    BiquadFilter lowCutL, lowCutR, highCutL, highCutR;
    Lfo lfo;
    float feedback1 = 0.0f, feedback2 = 0.0f;

    // Written by reactToParameter on any thread, one parameter each.
    std::atomic<float> inputGain{ 1.0f };
    std::atomic<float> outputGain{ 1.0f };
    std::atomic<float> feedbackGain{ 0.0f }; // Feedback's own gain; Loop silences it at the block start
    std::atomic<float> mixAmount{ 0.5f };    // Mix as a fraction 0 to 1
    std::atomic<float> timeMultiplier{ 1.0f };
    std::atomic<float> highCutHz{ 4000.0f };
    CutoffRequest lowCutRequest;
    std::atomic<bool> loop{ false };
    std::atomic<bool> pingPong{ false };
    std::atomic<float> lfoDepth{ 0.0f };
    std::atomic<float> saturation{ 0.0f };
    std::atomic<bool> jumpAtNextBlock{ false };

    // Audio thread only: the controls as this block uses them.
    struct BlockControls
    {
        float inputGain = 1.0f;
        float feedbackGain = 0.0f;
        float dryGain = 0.0f;
        float wetGain = 0.0f;
        bool pingPong = false;
        float lfoDepth = 0.0f;
        FeedbackShaper shaper{ 0.0f };
    };
    BlockControls block;

    // Audio thread only.
    float syncBeats1 = 0.03125f, syncBeats2 = 0.03125f;
    float beatMs1 = 500.0f, beatMs2 = 500.0f;
    float freeTime1 = 500.0f, freeTime2 = 500.0f;
    float delayTime1 = 500.0f, delayTime2 = 500.0f;
    float lastSyncProduct1 = 0.03125f, lastSyncProduct2 = 0.03125f;
    double hostBpm = 120.0;
    float lfoModulation = 0.0f;
    double lastSampleRate = 0.0;
    float widthA = 1.0f, widthB = 0.0f;
};
