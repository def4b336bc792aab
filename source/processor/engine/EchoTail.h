#pragma once

class vw_paramManager;

// What decides how long the repeats ring on once the input falls silent, as
// the parameter manager gives it.
struct EchoTailControls
{
    float delayTime1 = 500.0f; // milliseconds, or beats while synced
    float delayTime2 = 500.0f;
    bool synced1 = false;
    bool synced2 = false;
    double bpm = 120.0;        // the host tempo the synced times follow
    bool doubled = false;      // x2 Time
    float lfoDepth = 0.0f;     // 0 to 1
    float feedbackDb = -30.0f; // Feedback in decibels: its gain is 10^(dB / 20)
    float saturation = 0.0f;   // 0 to 1
    bool loop = false;

    static EchoTailControls from (const vw_paramManager& manager, double bpm) noexcept;
};

// The tail to report to hosts, in seconds: long enough for the repeats to fall
// by 90 dB, infinite while they do not decay (Loop, or a loop gain of 1 or
// more). Hosts use it to keep processing after the input stops, so it errs
// long: it bounds the decay from above, and it is rounded up to a power of
// two seconds (0.25 to 64), so it changes, and hosts are told again, only
// when it doubles or halves.
double echoTailSeconds (const EchoTailControls& controls) noexcept;
