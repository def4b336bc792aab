#pragma once

#include "support/AllocationCounter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// One soak of a hosted plug-in, as a busy session treats it:
// - the audio thread renders blocks of random length, 0 to kMaxBlock frames,
//   as fast as it can, and checks every output sample;
// - a second thread automates the given parameters at random;
// - the calling thread, the host's message thread, saves and restores the
//   state and delivers messages, and between the rate segments it takes the
//   plug-in through releaseResources and prepareToPlay at the next rate while
//   the audio thread waits.
struct SoakSettings
{
    static constexpr int kMaxBlock = 4096;

    double secondsAt48k = 600.0; // total frames = this times 48000
    juce::int64 seed = 20240601;
    std::vector<double> sampleRates{ 48000.0, 96000.0, 44100.0 }; // one segment each
};

struct SoakReport
{
    long long frames = 0;
    long blocks = 0;
    long emptyBlocks = 0;
    long automationWrites = 0;
    long stateSaves = 0;
    long stateRestores = 0;
    int prepares = 0;
    long nonFiniteSamples = 0;
    long samplesOverBound = 0;
    float peak = 0.0f;
    double wallSeconds = 0.0;
};

SoakReport runSoak (juce::AudioPluginInstance& plugin,
                    const std::vector<juce::AudioProcessorParameter*>& automated,
                    const SoakSettings& settings);
