#pragma once

#include "CommandLine.h"

#include <cstdint>
#include <functional>
#include <string>

class Calvendrio2AudioProcessor;

struct RenderReport
{
    bool ok = false;
    std::string error;
    double sampleRate = 0.0;
    int inputChannels = 0;
    std::int64_t framesWritten = 0;
};

// Renders the input file through a processor that is already set up (preset
// and parameters applied) into a 32-bit float WAV file of two channels at the
// input's rate: a mono input goes through the mono-in, stereo-out layout. The
// host tempo is options.bpm, the blocks are options.blockSize long, and
// options.tailSeconds of silence follow the input. progress hears, after every
// block, the fraction done and the length of the whole render in seconds.
using RenderProgress = std::function<void (double fractionDone, double totalSeconds)>;
RenderReport renderFile (Calvendrio2AudioProcessor& processor, const RenderOptions& options,
                         const RenderProgress& progress = {});
