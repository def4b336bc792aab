#pragma once

#include "dsp/BiquadFilter.h"
#include "dsp/DelayLine.h"
#include "dsp/Lfo.h"
#include "dsp/SampleRate.h"
#include "processor/engine/Saturation.h"
#include "processor/engine/SignalControls.h"

#include <atomic>

// Everything the delay does to the sound, as plain C++: two tape-style delay
// lines with their filters, the LFO on the delay times, feedback saturation,
// the soft clip at each line input, and the Mix and Width matrix.
//
// Threads: everything belongs to the audio thread, except getLastLfoValue,
// which the editor may read at any time. The controls arrive whole at each
// block start (see SignalControls), so whatever depends on two of them (the
// Mix gains on Output Level, the feedback gain on Loop) is combined from one
// snapshot and a block never sees half of an update.
class SignalPath
{
public:
    SignalPath();

    // prepareToPlay: filter histories and both lines cleared.
    void resetForPlayback() noexcept;
    // releaseResources: both lines cleared, and the feedback they would hear.
    void clearLines() noexcept;

    bool sampleRateDiffers (double rate) const noexcept { return rate != lastSampleRate; }
    // Takes up a new host rate: sample-rate values, line buffers (may
    // allocate), the Low Cut at lowCutHz and the LFO increment.
    void applySampleRate (double rate, float lowCutHz);

    // The per-block steps: the controls, tempo, delay times, high-cut
    // retuning, Width.
    void beginBlock (const SignalControls& controls) noexcept;
    // A state restore: the next block start takes up the delay times with a
    // jump, as a reset does, rather than by the tape glide. Any thread.
    void jumpToTheTimesAtNextBlock() noexcept { jumpAtNextBlock.store (true, std::memory_order_relaxed); }

    // The per-sample loop. Works in place: any of the pointers may alias, and
    // with one output channel (outLeft == outRight) the right-hand value stays.
    void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                  int numSamples) noexcept;

    // The same, one sample at a time through the whole chain: the definition
    // of the sound, which process must match bit for bit.
    void processReference (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                           int numSamples) noexcept;

    float getLastLfoValue() const noexcept { return lastLfoValue.load (std::memory_order_relaxed); }
    float getDelayTime1() const noexcept { return delayTime1; }
    float getDelayTime2() const noexcept { return delayTime2; }
    double getHostBpm() const noexcept { return hostBpm; }
    float getHighCutHzLeft() const noexcept { return highCutL.getCutoff(); }
    float getHighCutHzRight() const noexcept { return highCutR.getCutoff(); }
    float getLowCutHz() const noexcept { return lowCutL.getCutoff(); }
    // The gains as the last block start took them up.
    float getInputGain() const noexcept { return block.inputGain; }
    float getOutputGain() const noexcept { return outputGain; }
    float getFeedbackGain() const noexcept { return block.feedbackGain; }
    float getDryGain() const noexcept { return block.dryGain; }
    float getWetGain() const noexcept { return block.wetGain; }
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

    // dB to gain, in double and rounded to float; the power is formed again
    // only when the level moves.
    struct DecibelGain
    {
        float operator() (float decibels) noexcept;
        float lastDecibels = 0.0f;
        float gain = 1.0f;
    };

    void takeUpControls (const SignalControls& controls) noexcept;

    // The sample-by-sample chain over a stretch, from and to the feedback
    // members; returns the last LFO value.
    float runSamples (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n,
                      float lfoValue) noexcept;
    // One stretch of the block engine, whose reads both lines could take
    // ahead (see SignalPathBlocks.cpp); returns the last LFO value.
    float runStretch (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int n,
                      const float* read1, const float* recorded1, const float* read2,
                      const float* recorded2) noexcept;
    void finishBlock (int numSamples, float lfoValue) noexcept;

    static constexpr int kStretch = 256;
    void takeUpLowCut (float hz) noexcept;
    void handOverTime (DelayLine& line, float milliseconds, bool synced, float syncProduct,
                       float& lastSyncProduct) noexcept;

    SampleRate sampleRate;

    std::atomic<float> lastLfoValue{ 0.0f };
    DelayLine delayLine1, delayLine2;
    BiquadFilter lowCutL, lowCutR, highCutL, highCutR;
    Lfo lfo;
    float feedback1 = 0.0f, feedback2 = 0.0f;

    DecibelGain inputDrive, feedbackLevel, outputLevel;
    float outputGain = 1.0f;
    bool lowCutDesigned = false;
    float lowCutHz = 0.0f;
    std::atomic<bool> jumpAtNextBlock{ false }; // any thread

    // The controls as this block uses them.
    struct BlockGains
    {
        float inputGain = 1.0f;
        float feedbackGain = 0.0f;
        float dryGain = 0.0f;
        float wetGain = 0.0f;
        bool pingPong = false;
        float lfoDepth = 0.0f;
        FeedbackShaper shaper{ 0.0f };
    };
    BlockGains block;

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
