// The per-block steps: tempo from the play head, synced and free delay times
// with the x2 factor and the LFO offset, the clamp, the jump rule, high-cut
// retuning, and the take-up of a new sample rate.

#include "ProcessorRig.h"

#include <gtest/gtest.h>

using namespace testing_rig;

namespace
{
constexpr double kRate = 48000.0;

// Division indices of the tempo table.
constexpr int kQuarter = 8; // 1/4, one beat
constexpr int kEighth = 5;  // 1/8, half a beat
constexpr int kWhole = 14;  // 1/1, four beats

int samplesFor (float ms, double rate = kRate)
{
    return (int) (ms * (float) (rate * 0.001));
}
} // namespace

// A synced time is 60000 / bpm times the beats of the division, doubled by x2 Time and held to at
// most 2000 ms. At 90 BPM a quarter lasts 666.67 ms, which is 32000 samples.
TEST (DelayTime, SyncedTimesFollowTheHostTempoAndAreClamped)
{
    struct Case
    {
        const char* what;
        double bpm;
        int division;
        bool x2;
        float expectedMs;
    } const cases[] = {
        { "120 BPM, 1/4", 120.0, kQuarter, false, 500.0f },
        { "120 BPM, 1/4, x2 Time", 120.0, kQuarter, true, 1000.0f },
        { "120 BPM, 1/8", 120.0, kEighth, false, 250.0f },
        { "90 BPM, 1/4", 90.0, kQuarter, false, (float) (60000.0 / 90.0) },
        { "60 BPM, 1/1: 4000 ms clamped", 60.0, kWhole, false, 2000.0f },
        { "60 BPM, 1/1, x2 Time: 8000 ms clamped", 60.0, kWhole, true, 2000.0f },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig (kRate);
        rig.playHead.bpm = c.bpm;
        rig.set (ParamIndex::tempoSync, 1.0f);
        // In Single mode both lines share one time, so setting the first division is enough for
        // both checks.
        rig.set (ParamIndex::mode, 0.0f);
        rig.setDivision (ParamIndex::delayTime1, c.division);
        // The clamp has to follow the doubling: 1/1 at 60 BPM, clamped to 2000 ms first and
        // doubled afterwards, would end at 4000 ms.
        rig.set (ParamIndex::x2Time, c.x2 ? 1.0f : 0.0f);
        rig.runSilence (512);

        EXPECT_FLOAT_EQ (rig.path().getDelayTime1(), c.expectedMs) << c.what;
        EXPECT_FLOAT_EQ (rig.path().getDelayTime2(), c.expectedMs) << c.what << " (Single mode)";
        EXPECT_EQ (rig.path().getDelayLine1().getDelaySamples(), samplesFor (c.expectedMs)) << c.what;
    }
}

TEST (DelayTime, TheTempoOfThePreviousBlockStaysWithoutAUsableOne)
{
    struct Case
    {
        const char* what;
        bool hasPlayHead;
        bool delivers;
        // An empty tempo stands for a position that arrives without one; when delivers is false,
        // no position arrives at all.
        std::optional<double> bpm;
    } const cases[] = {
        { "no play head", false, true, 100.0 },
        { "no position", true, false, 100.0 },
        { "no tempo in the position", true, true, std::nullopt },
        { "tempo 0", true, true, 0.0 },
        { "negative tempo", true, true, -80.0 },
        { "NaN tempo", true, true, std::numeric_limits<double>::quiet_NaN() },
        { "infinite tempo", true, true, std::numeric_limits<double>::infinity() },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig (kRate);
        rig.setDivision (ParamIndex::delayTime1, kQuarter);
        // A usable 150 BPM goes in first and gives 60000 / 150 = 400 ms as the baseline. If the
        // 100 BPM of the first two cases got through, the time would become 600 ms.
        rig.playHead.bpm = 150.0;
        rig.runSilence (512);
        ASSERT_FLOAT_EQ (rig.path().getDelayTime1(), 400.0f);

        rig.playHead.delivers = c.delivers;
        rig.playHead.bpm = c.bpm;
        if (!c.hasPlayHead)
            rig.processor.setPlayHead (nullptr);
        rig.runSilence (512);

        EXPECT_EQ (rig.path().getHostBpm(), 150.0) << c.what;
        EXPECT_FLOAT_EQ (rig.path().getDelayTime1(), 400.0f) << c.what;
    }
}

TEST (DelayTime, WithoutSyncTheHostTempoIsIgnored)
{
    ProcessorRig rig (kRate);
    rig.setFreeTimes (300.0f, 700.0f);
    rig.playHead.bpm = 77.0;
    rig.runSilence (512);

    // 120 BPM is what the path holds before it has taken up a tempo; 77 here would mean the play
    // head's tempo was used.
    EXPECT_EQ (rig.path().getHostBpm(), 120.0);
    EXPECT_NEAR (rig.path().getDelayTime1(), 300.0f, 1.0e-3f);
    EXPECT_NEAR (rig.path().getDelayTime2(), 700.0f, 1.0e-3f) << "Dual mode keeps the times apart";

    rig.set (ParamIndex::x2Time, 1.0f);
    rig.runSilence (512);
    // Doubling the time doubles its error too, hence the wider tolerance.
    EXPECT_NEAR (rig.path().getDelayTime1(), 600.0f, 2.0e-3f);
    EXPECT_NEAR (rig.path().getDelayTime2(), 1400.0f, 2.0e-3f);
}

TEST (DelayTime, AZeroSampleBlockRunsThePerBlockStepsAndWritesNothing)
{
    ProcessorRig rig (kRate);
    rig.setDivision (ParamIndex::delayTime1, kQuarter);
    rig.playHead.bpm = 100.0;

    float sentinel = 0.25f;
    // Both channels point at one float, which the buffer refers to without copying, so a sample
    // written to either channel would change sentinel. The float must outlive the buffer.
    float* channels[] = { &sentinel, &sentinel };
    juce::AudioBuffer<float> empty (channels, 2, 0);
    juce::MidiBuffer midi;
    rig.processor.processBlock (empty, midi);

    EXPECT_FLOAT_EQ (rig.path().getDelayTime1(), 600.0f);
    EXPECT_EQ (sentinel, 0.25f);
}

TEST (DelayTime, FullLfoDepthNeverTakesTheShortestTimeBelowFourMilliseconds)
{
    ProcessorRig rig (kRate);
    rig.setFreeTimes (4.0f, 4.0f);
    rig.set (ParamIndex::lfoRate, 5.0f);
    // Full depth swings the time by 50 ms either way, so around 4 ms it would run from -46 to 54
    // ms without the lower clamp.
    rig.set (ParamIndex::lfoDepth, 100.0f);

    float lowest = 1.0e9f, highest = -1.0e9f;
    for (int block = 0; block < 1000; ++block) // about a second in blocks of 48
    {
        // A block of 48 samples is 1 ms, a 200th of the 5 Hz cycle. The offset changes at block
        // starts, so blocks this short are needed to catch a value close to the crest.
        rig.runSilence (48, 48);
        lowest = std::min (lowest, rig.path().getDelayTime1());
        highest = std::max (highest, rig.path().getDelayTime1());
        ASSERT_GE (rig.path().getDelayTime2(), 4.0f);
    }

    EXPECT_EQ (lowest, 4.0f) << "the trough is clamped";
    EXPECT_GT (highest, 53.0f) << "the crest swings by about 50 ms";
    EXPECT_LT (highest, 54.0f);
}

TEST (DelayTime, LfoOffsetIsTakenUpOnlyAtBlockStarts)
{
    ProcessorRig rig (kRate);
    rig.setFreeTimes (500.0f, 500.0f);
    rig.set (ParamIndex::lfoRate, 1.0f);
    rig.set (ParamIndex::lfoDepth, 100.0f);

    rig.runSilence (4800, 4800); // a tenth of a cycle in one block
    const float afterOneBlock = rig.path().getDelayTime1();
    EXPECT_NEAR (afterOneBlock, 500.0f, 1.0e-3f) << "the first block starts before any LFO output";

    // One more sample starts a new block, which takes up the LFO value left by the previous one.
    // The value read next is one sample newer than the one used, and the 0.05 ms tolerance covers
    // that step.
    rig.runSilence (1, 1);
    const float lfo = rig.path().getLastLfoValue();
    EXPECT_GT (lfo, 0.5f);
    EXPECT_NEAR (rig.path().getDelayTime1(), 500.0f + 50.0f * lfo, 0.05f);
}

TEST (DelayTime, HighCutIsLoweredBy1Point9HertzPerMillisecond)
{
    struct Case
    {
        const char* what;
        float highCutHz;
        int division;
        double bpm;
    } const cases[] = {
        { "6000 Hz at 500 ms gives 5050 Hz", 6000.0f, kQuarter, 120.0 },
        { "4000 Hz at 2000 ms gives 200 Hz", 4000.0f, kWhole, 60.0 },
        { "8000 Hz at 250 ms gives 7525 Hz", 8000.0f, kEighth, 120.0 },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig (kRate);
        rig.set (ParamIndex::highCut, c.highCutHz);
        rig.playHead.bpm = c.bpm;
        rig.setDivision (ParamIndex::delayTime1, c.division);
        rig.runSilence (64);

        // The stored cut-off may differ slightly from the one requested, so the expected figure
        // starts from the value read back.
        const float highCut = rig.manager().getRealValue (ParamIndex::highCut);
        ASSERT_NEAR (highCut, c.highCutHz, 0.01f * c.highCutHz) << c.what;
        // The clamped delay time is what counts: 1/1 at 60 BPM is 4000 ms held to 2000, so 4000 -
        // 1.9 * 2000 = 200 Hz. The unclamped time would give -3600 Hz.
        const float expected = highCut - 1.9f * rig.path().getDelayTime1();
        EXPECT_FLOAT_EQ (rig.path().getHighCutHzLeft(), expected) << c.what;
        EXPECT_FLOAT_EQ (rig.path().getHighCutHzRight(), expected) << c.what;
    }

    // The figure itself, with High Cut exactly 6000 Hz.
    ProcessorRig rig (kRate);
    rig.manager().setRealValue (ParamIndex::highCut, 6000.0f);
    // The manager turns 6000 Hz into a normalised position, which then goes in through
    // setParameter as a host's change would.
    rig.processor.setParameter (ParamIndex::highCut, rig.manager().getNormalizedValue (ParamIndex::highCut));
    rig.setDivision (ParamIndex::delayTime1, kQuarter);
    rig.runSilence (64);
    const float exact = rig.manager().getRealValue (ParamIndex::highCut);
    EXPECT_FLOAT_EQ (rig.path().getHighCutHzLeft(), exact - 950.0f);
}

TEST (DelayTime, ADivisionChangeJumpsAndATempoChangeGlides)
{
    // Both parts start from a rig of their own, run for one second at 500 ms so that the head
    // distance rests near 24000 samples before anything changes.
    const auto settled = []
    {
        auto rig = std::make_unique<ProcessorRig> (kRate);
        rig->playHead.bpm = 120.0;
        rig->setDivision (ParamIndex::delayTime1, kQuarter);
        rig->runSilence (48000);
        return rig;
    };

    {
        auto rig = settled();
        const double before = headDistance (rig->path().getDelayLine1());
        EXPECT_NEAR (before, 24000.0, 2.0);

        rig->setDivision (ParamIndex::delayTime1, kEighth); // 250 ms
        rig->runSilence (512);
        EXPECT_NEAR (headDistance (rig->path().getDelayLine1()), 12000.0, 2.0)
            << "a new division lands at once";

        rig->set (ParamIndex::x2Time, 1.0f); // 500 ms
        rig->runSilence (512);
        EXPECT_NEAR (headDistance (rig->path().getDelayLine1()), 24000.0, 2.0) << "x2 Time lands at once too";
    }
    {
        auto rig = settled();
        rig->playHead.bpm = 100.0; // 600 ms
        rig->runSilence (512);
        // A read head standing still would fall back by one sample per sample written, 512 in this
        // run, so a distance below 24512 shows it still moving forward. The delay time itself
        // reads 600 ms at once; the head lags behind it.
        const double distance = headDistance (rig->path().getDelayLine1());
        EXPECT_FLOAT_EQ (rig->path().getDelayTime1(), 600.0f);
        EXPECT_GT (distance, 24000.0) << "the read head slows down";
        EXPECT_LT (distance, 24000.0 + 512.0) << "but has not jumped";

        rig->runSilence (48000 * 10);
        EXPECT_NEAR (headDistance (rig->path().getDelayLine1()), 28800.0, 2.0)
            << "and settles on the new time";
    }
}

TEST (DelayTime, ANewSampleRateIsTakenUpAndTheLfoKeepsItsRate)
{
    // The same checks run for both routes: a rate announced through prepare, and one that is
    // merely reported when the next block starts.
    const auto check = [] (bool announced)
    {
        ProcessorRig rig (48000.0);
        rig.set (ParamIndex::lfoRate, 1.0f);
        rig.runSilence (1000);
        const float rate = rig.path().getLfo().getRate();
        EXPECT_NEAR (rate, 1.0f, 1.0e-5f);
        // The increment is the part of a cycle covered by one sample. Going from 48 to 96 kHz must
        // halve it, or the LFO would run at twice its rate.
        EXPECT_FLOAT_EQ (rig.path().getLfo().getIncrement(), rate / 48000.0f);

        if (announced)
            rig.prepare (96000.0);
        else
            rig.processor.setRateAndBufferSizeDetails (96000.0, 4096); // a host that skips prepareToPlay

        rig.runSilence (64);
        EXPECT_EQ (rig.path().getLfo().getRate(), rate) << "announced " << announced;
        EXPECT_FLOAT_EQ (rig.path().getLfo().getIncrement(), rate / 96000.0f) << "announced " << announced;
        EXPECT_EQ (rig.path().getDelayLine1().getLength(), 192001u) << "announced " << announced;
        EXPECT_EQ (rig.path().getSampleRate().sampleRate(), 96000.0f) << "announced " << announced;

        // One cycle of a 1 Hz LFO is 96000 samples at the new rate.
        const float phase = rig.path().getLfo().getPhase();
        // The starting phase was read after the short block took up the new rate, so this whole
        // cycle runs at 96 kHz and ends where it began. The tolerance leaves room for rounding and
        // the small error in the stored rate.
        rig.runSilence (96000);
        EXPECT_NEAR (rig.path().getLfo().getPhase(), phase, 2.0e-3f) << "announced " << announced;
    };

    check (true);
    check (false);
}
