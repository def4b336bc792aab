#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

namespace peer_bench
{
class SteadyPlayHead;

struct TimingOptions
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    int rounds = 41;
    double secondsPerRound = 1.0;
    double warmUpSeconds = 10.0;
    int cpu = -1; // the core to pin the timing thread to; -1: the one it starts on
};

// One plug-in in the race and what each round measured of it.
struct TimedPlugin
{
    juce::AudioPluginInstance* plugin;
    SteadyPlayHead* playHead;
    std::vector<double> nsPerFrame;    // one figure per round
    double instructionsPerFrame = 0.0; // in user space, from a pass after the rounds; 0: no counters
    double cyclesPerFrame = 0.0;
};

// Runs every plug-in through a warm-up, so delay lines are full and feedback
// settled, then through `rounds` rounds; each round gives every plug-in a
// stretch of stereo noise in turn, starting one later each round so none
// always follows the same neighbour. Only the processBlock calls are timed.
// A last pass of one round's length counts instructions and cycles.
// Runs on a thread of its own pinned to one core; returns that core, or -1 if
// it could not be pinned.
int timeInterleaved (std::vector<TimedPlugin>& plugins, const TimingOptions& options);

double median (std::vector<double> values);
} // namespace peer_bench
