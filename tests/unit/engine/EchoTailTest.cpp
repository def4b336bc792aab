#include "processor/engine/EchoTail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double kInfinite = std::numeric_limits<double>::infinity();

EchoTailControls freeTimes (float ms1, float ms2, float feedbackDb, float saturation = 0.0f)
{
    EchoTailControls c;
    c.delayTime1 = ms1;
    c.delayTime2 = ms2;
    c.feedbackDb = feedbackDb;
    c.saturation = saturation;
    return c;
}
} // namespace

// A pass round the loop changes a small repeat by 3.52 dB (the clip's 1.5) plus
// Feedback plus the shaper's small-signal gain, (1 + 10 (0.98 s)^3)(1 - 0.75 s):
// +2.7 dB at half Saturation, +8.3 dB at full. The repeats fall 93.5 dB from
// the first one (90 dB, and the clip's raise of it); two delay times more
// (the first repeat, Reverse), then up to the next power of two seconds.
TEST (EchoTail, CoversTheFallOfTheRepeatsAndIsInfiniteWhereTheyHold)
{
    struct Case
    {
        const char* why;
        EchoTailControls controls;
        double seconds;
    };

    auto doubled = freeTimes (1000.0f, 1000.0f, -30.0f);
    doubled.doubled = true;
    auto swinging = freeTimes (1000.0f, 1000.0f, -30.0f);
    swinging.lfoDepth = 1.0f;
    auto looping = freeTimes (1000.0f, 1000.0f, -30.0f);
    looping.loop = true;
    auto longest = freeTimes (1000.0f, 1000.0f, -30.0f);
    longest.doubled = true;
    longest.lfoDepth = 1.0f;

    const Case cases[] = {
        { "-30 dB: 26.5 dB a pass, 3.5 passes of 1 s and two more: 5.5 s",
          freeTimes (1000.0f, 1000.0f, -30.0f), 8.0 },
        { "the longer of the two lines counts: 2.8 s", freeTimes (500.0f, 250.0f, -30.0f), 4.0 },
        { "-12 dB: 8.5 dB a pass, 11 passes: 13 s", freeTimes (1000.0f, 1000.0f, -12.0f), 16.0 },
        { "x2 Time doubles the delay times: 11 s", doubled, 16.0 },
        { "the LFO can lengthen a time by 50 ms: 5.8 s", swinging, 8.0 },
        { "x2 Time and the LFO are held at 2000 ms: 11 s", longest, 16.0 },
        { "4 ms repeats are gone in 22 ms: the shortest report", freeTimes (4.0f, 4.0f, -30.0f), 0.25 },
        { "half Saturation raises a pass by 2.7 dB: 13.8 dB a pass at -20 dB, 2.2 s",
          freeTimes (250.0f, 250.0f, -20.0f, 0.5f), 4.0 },
        { "-4.5 dB: 1 dB a pass, 98 s, held at the longest report", freeTimes (1000.0f, 1000.0f, -4.5f),
          64.0 },
        { "-3 dB: the clip's 3.5 dB outweighs it, the repeats grow until the clip holds them",
          freeTimes (1000.0f, 1000.0f, -3.0f), kInfinite },
        { "-6 dB with full Saturation: +5.8 dB a pass, held by the shaper's limit",
          freeTimes (1000.0f, 1000.0f, -6.0f, 1.0f), kInfinite },
        { "top Feedback", freeTimes (1000.0f, 1000.0f, 0.0f), kInfinite },
        { "Loop keeps the buffer for good", looping, kInfinite },
    };

    for (const auto& c : cases)
        EXPECT_EQ (echoTailSeconds (c.controls), c.seconds) << c.why;
}

TEST (EchoTail, SyncedTimesFollowTheTempoAndAnUnusableTempoReadsAs120)
{
    struct Case
    {
        const char* why;
        double bpm;
        double seconds;
    };
    // Four beats, Feedback at -30 dB: 5.53 s per second of delay time.
    const Case cases[] = {
        { "240 BPM: 1000 ms", 240.0, 8.0 },
        { "120 BPM: 2000 ms", 120.0, 16.0 },
        { "60 BPM: 4000 ms, held at 2000 ms", 60.0, 16.0 },
        { "no tempo: as at 120 BPM", 0.0, 16.0 },
        { "a tempo that is no number: as at 120 BPM", std::nan (""), 16.0 },
    };

    for (const auto& c : cases)
    {
        auto controls = freeTimes (4.0f, 2.0f, -30.0f);
        controls.synced1 = controls.synced2 = true;
        controls.bpm = c.bpm;
        EXPECT_EQ (echoTailSeconds (controls), c.seconds) << c.why;
    }
}
