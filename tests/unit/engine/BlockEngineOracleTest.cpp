// The block engine against the definition of the sound: two signal paths get
// the same random settings, automation between blocks, block lengths, host
// tempi, sample rates and resets; one runs process, the other the
// sample-by-sample reference. Every output sample, the feedback values, the
// LFO and both delay lines (positions and every buffer sample) must agree bit
// for bit, in all three channel layouts.

#include "DelayLineTestSupport.h"
#include "processor/engine/SignalPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace
{
// runCase casts a number from 0 to 2 to this type, so the values must stay contiguous from 0 and
// agree with the range drawn there.
enum class Layout
{
    monoToMono,
    monoToStereo,
    stereoToStereo
};

const char* nameOf (Layout layout)
{
    switch (layout)
    {
        case Layout::monoToMono:
            return "mono to mono";
        case Layout::monoToStereo:
            return "mono to stereo";
        default:
            return "stereo to stereo";
    }
}

// Any NaN matches any NaN: its payload is not part of the sound.
bool sameBits (float a, float b)
{
    if (std::isnan (a) && std::isnan (b))
        return true;
    // Comparing bytes tells +0 from -0, which == would call equal.
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// Values with a strong pull toward the ends of each range, where the engine's
// special cases live (the 4 ms minimum, full LFO depth, the switches).
struct Randomiser
{
    // The seed fixes the whole case, so the seed named in a failure message replays it with the
    // same standard library; another library's distributions may turn the same raw draws into
    // other values.
    explicit Randomiser (unsigned seed)
        : random (seed)
    {
    }

    // Picks 0 and 1 give the lowest value, 2 and 3 the highest, and the other six a uniform draw,
    // so each end comes up about one time in five.
    float within (float lowest, float highest)
    {
        const auto pick = random() % 10;
        if (pick < 2)
            return lowest;
        if (pick < 4)
            return highest;
        return std::uniform_real_distribution<float> (lowest, highest) (random);
    }

    // The unit follows the mode: beats when synced, milliseconds from 4 to 1000 when free. The
    // value and its flag are returned together, so a beat count can't end up marked as
    // milliseconds.
    SignalControls::DelayTime delayTime (bool synced)
    {
        // The sixteen divisions, in beats.
        static constexpr float kBeats[] = { 0.125f, 1.0f / 6.0f, 0.1875f, 0.25f, 1.0f / 3.0f, 0.375f,
                                            0.5f,   2.0f / 3.0f, 0.75f,   1.0f,  4.0f / 3.0f, 1.5f,
                                            2.0f,   8.0f / 3.0f, 3.0f,    4.0f };
        if (synced)
            return { kBeats[below (16)], true };
        return { within (4.0f, 1000.0f), false };
    }

    // One control, chosen by number, to a new random value.
    void change (SignalControls& c, int which)
    {
        switch (which)
        {
            case 0:
                c.inputDriveDb = within (-80.0f, 3.0f);
                break;
            case 1:
                c.highCutHz = within (4000.0f, 8000.0f);
                break;
            case 2:
                c.lowCutHz = within (100.0f, 1500.0f);
                break;
            case 3:
                c.saturation = within (0.0f, 1.0f);
                break;
            case 4:
                c.lfoRateHz = within (0.01f, 5.0f);
                break;
            case 5:
                c.lfoDepth = within (0.0f, 1.0f);
                break;
            case 6:
                // Keeps the current mode, as does the case for the second time, so that only the
                // Tempo Sync case switches between beats and milliseconds.
                c.delayTime1 = delayTime (c.delayTime1.synced);
                break;
            case 7:
                c.delayTime2 = delayTime (c.delayTime2.synced);
                break;
            case 8:
                c.feedbackDb = within (-30.0f, 0.0f);
                break;
            case 9:
                c.mixPercent = within (0.0f, 100.0f);
                break;
            case 10:
                c.outputLevelDb = within (-40.0f, 3.0f);
                break;
            case 11:
                c.x2Time = chance (50);
                break;
            case 12:
                // Tempo Sync: both times, and now and then only one of them
                // (a block that starts between the two switches).
                c.delayTime1 = delayTime (chance (50));
                // Reads the mode just given to the first time, so this must come second. Nine
                // times in ten both times agree; otherwise the second takes the opposite mode.
                c.delayTime2 =
                    chance (90) ? delayTime (c.delayTime1.synced) : delayTime (!c.delayTime1.synced);
                break;
            case 13:
                c.loop = chance (50);
                break;
            case 14:
                c.reverse = chance (50);
                break;
            case 15:
                c.pingPong = chance (50);
                break;
            default:
                c.width = within (0.0f, 1.0f);
                break;
        }
    }

    // One more than the highest number change handles: cases 0 to 15 plus the default, which
    // stands for 16. A new control needs both a case and a higher count, or it is never drawn.
    static constexpr int kNumControls = 17;

    bool chance (int percent) { return (int) (random() % 100) < percent; }
    // Gives 0 to n - 1, so n must be positive. below (16), for instance, covers every index of the
    // beats table.
    int below (int n) { return (int) (random() % (unsigned) n); }

    // Half of the draws give 1 to 600 samples. The other half is split evenly between tiny blocks,
    // exactly 4096 samples, and anything from 1 to 4096.
    int blockLength()
    {
        switch (below (6))
        {
            case 0:
                return below (8); // 0 to 7, 0 included
            case 1:
                return 4096;
            case 2:
                return 1 + below (4096);
            default:
                return 1 + below (600);
        }
    }

    // Noise with bursts of silence and of overload, and now and then a value
    // a host should never send.
    float sample (bool hostile)
    {
        // One draw in 0 to 999 picks the kind of sample. When hostile, 0 is NaN and 1 is infinity;
        // otherwise both fall into the silent range below 100. From 100 to 149 the amplitude is 3,
        // an overload, and from 150 up it is 0.7.
        const auto pick = random() % 1000;
        if (hostile && pick == 0)
            return std::numeric_limits<float>::quiet_NaN();
        if (hostile && pick == 1)
            return std::numeric_limits<float>::infinity();
        if (pick < 100)
            return 0.0f;
        const float amplitude = pick < 150 ? 3.0f : 0.7f;
        return std::uniform_real_distribution<float> (-amplitude, amplitude) (random);
    }

    // Settings, block lengths and samples all draw from this one generator, so adding or moving a
    // draw changes everything after it for a given seed.
    std::mt19937 random;
};

// Cheap enough to run after every block, which places a drift in hidden state near the block that
// caused it, even if the output hasn't shown it yet. ASSERT macros return from this function only,
// so the caller carries on after a failure here.
void expectSameState (const SignalPath& reference, const SignalPath& engine, const std::string& where)
{
    ASSERT_TRUE (sameBits (reference.getFeedback1(), engine.getFeedback1())) << where;
    ASSERT_TRUE (sameBits (reference.getFeedback2(), engine.getFeedback2())) << where;
    ASSERT_TRUE (sameBits (reference.getLastLfoValue(), engine.getLastLfoValue())) << where;
    ASSERT_EQ (reference.getLfo().getPhase(), engine.getLfo().getPhase()) << where;

    const DelayLine* lines[2][2] = { { &reference.getDelayLine1(), &engine.getDelayLine1() },
                                     { &reference.getDelayLine2(), &engine.getDelayLine2() } };
    for (const auto& pair : lines)
    {
        ASSERT_EQ (pair[0]->getReadPos(), pair[1]->getReadPos()) << where;
        ASSERT_EQ (pair[0]->getWritePos(), pair[1]->getWritePos()) << where;
        ASSERT_EQ (pair[0]->isReversed(), pair[1]->isReversed()) << where;
        ASSERT_EQ (pair[0]->isJumpPending(), pair[1]->isJumpPending()) << where;
    }
}

// Walks both delay buffers in full, so it runs once per case, after the last block. It catches a
// wrongly stored sample that no read has brought to the output.
void expectSameBuffers (const SignalPath& reference, const SignalPath& engine, const std::string& where)
{
    const DelayLine* lines[2][2] = { { &reference.getDelayLine1(), &engine.getDelayLine1() },
                                     { &reference.getDelayLine2(), &engine.getDelayLine2() } };
    for (const auto& pair : lines)
    {
        const auto& a = DelayLineTestAccess::buffer (*pair[0]);
        const auto& b = DelayLineTestAccess::buffer (*pair[1]);
        // The sizes must match first, since the loop indexes both buffers up to the size of the
        // first.
        ASSERT_EQ (a.size(), b.size()) << where;
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_TRUE (sameBits (a[i], b[i])) << where << ", buffer sample " << i;
    }
}

struct Channels
{
    std::vector<float> left, right;

    // The pointers processBlock hands over for a layout, in place.
    void run (SignalPath& path, Layout layout, int n, bool reference)
    {
        // Both entry points take the same pointers, so the two runs differ only in the code that
        // processes them.
        auto process = [&] (const float* inL, const float* inR, float* outL, float* outR)
        {
            if (reference)
                path.processReference (inL, inR, outL, outR, n);
            else
                path.process (inL, inR, outL, outR, n);
        };

        float* l = left.data();
        float* r = right.data();
        switch (layout)
        {
            case Layout::monoToMono:
                // One buffer serves as both inputs and both outputs. The right vector is left
                // alone and still compares equal, since both sides began as copies.
                process (l, l, l, l);
                break;
            case Layout::monoToStereo:
                // The left buffer is both inputs and the left output, so a path must read an input
                // sample before it writes that output sample.
                process (l, l, l, r);
                break;
            case Layout::stereoToStereo:
                process (l, r, l, r);
                break;
        }
    }
};

// Plays one random session through both paths. Each call that sets up or resets one path is made
// on the other with the same arguments and in the same order, so any difference in the results
// comes from process against processReference.
void runCase (unsigned seed)
{
    Randomiser random (seed);
    const double rates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    const auto layout = (Layout) random.below (3);
    const bool hostile = random.chance (20);

    SignalPath reference, engine;
    SignalControls controls;
    // Visits every control once, so a case starts from random settings instead of the defaults.
    for (int which = 0; which < Randomiser::kNumControls; ++which)
        random.change (controls, which);
    // The tempo isn't one of the numbered controls; it starts at a fixed value and is changed
    // separately below.
    controls.hostBpm = 120.0;

    double rate = rates[random.below (7)];
    reference.applySampleRate (rate, controls.lowCutHz);
    engine.applySampleRate (rate, controls.lowCutHz);

    const int numBlocks = 24;
    for (int block = 0; block < numBlocks; ++block)
    {
        const std::string where = "seed " + std::to_string (seed) + ", " + nameOf (layout) + " at " +
                                  std::to_string ((int) rate) + " Hz, block " + std::to_string (block);

        // Automation between blocks: a few controls at a time, the switches often.
        const int changes = random.below (4);
        for (int c = 0; c < changes; ++c)
            random.change (controls, random.below (Randomiser::kNumControls));

        if (random.chance (15))
        {
            // One change in ten removes the tempo, one in ten sets it to zero, and the rest give
            // whole values from 30 to 299, so synced times also meet a host that reports nothing
            // usable.
            const int pick = random.below (10);
            controls.hostBpm = pick == 0   ? std::optional<double>()
                               : pick == 1 ? std::optional<double> (0.0)
                                           : std::optional<double> (30.0 + random.below (270));
        }

        // The rate changes mid-session, with no reset of its own, so whatever a path carries over
        // from the earlier blocks must match as well. The draw may pick the current rate again.
        if (random.chance (3))
        {
            rate = rates[random.below (7)];
            reference.applySampleRate (rate, controls.lowCutHz);
            engine.applySampleRate (rate, controls.lowCutHz);
        }
        if (random.chance (3))
        {
            reference.resetForPlayback();
            engine.resetForPlayback();
        }

        reference.beginBlock (controls);
        engine.beginBlock (controls);

        // The length can be 0, in which case both paths run on empty buffers and the state
        // comparison below still applies.
        const int n = random.blockLength();
        Channels a, b;
        a.left.resize ((size_t) n);
        a.right.resize ((size_t) n);
        for (int k = 0; k < n; ++k)
        {
            a.left[(size_t) k] = random.sample (hostile);
            a.right[(size_t) k] = random.sample (hostile);
        }
        // The copy must be taken before either run, because processing in place overwrites the
        // input.
        b = a;

        a.run (reference, layout, n, true);
        b.run (engine, layout, n, false);

        for (int k = 0; k < n; ++k)
        {
            ASSERT_TRUE (sameBits (a.left[(size_t) k], b.left[(size_t) k])) << where << ", left " << k;
            ASSERT_TRUE (sameBits (a.right[(size_t) k], b.right[(size_t) k])) << where << ", right " << k;
        }
        expectSameState (reference, engine, where);
    }

    expectSameBuffers (reference, engine, "seed " + std::to_string (seed) + " at the end");
}
} // namespace

TEST (BlockEngineOracle, MatchesTheReferenceBitForBit)
{
    // Each seed builds two new paths, so cases don't affect one another. The test stops after the
    // first failing seed, which keeps the log to one case.
    for (unsigned seed = 1; seed <= 48; ++seed)
    {
        runCase (seed);
        if (HasFatalFailure())
            return;
    }
}

TEST (BlockEngineOracle, MatchesTheReferenceWithDenormalsFlushed)
{
    // The processor runs its blocks with flush-to-zero and denormals-are-zero
    // on; under those the vector and the scalar operations must agree too.
#if defined(__SSE__)
    const unsigned saved = _mm_getcsr();
    // Sets the flush-to-zero and denormals-are-zero bits and keeps the rest of the register, such
    // as the rounding mode, as it was.
    _mm_setcsr (saved | 0x8040u);
    // A failure ends the loop through its condition, not through a return, so the saved register
    // is still restored below and later tests on this thread don't inherit the flushing.
    for (unsigned seed = 101; seed <= 124 && !HasFatalFailure(); ++seed)
        runCase (seed);
    _mm_setcsr (saved);
#else
    GTEST_SKIP() << "no flush-to-zero control on this target";
#endif
}
