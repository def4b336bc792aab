#pragma once

#include <optional>
#include <string>
#include <vector>

// The renderer's command line, read into plain values. Reading checks only
// the form of the arguments; whether a parameter exists or a value is in its
// range is for ParameterSetting, and whether the files exist for the render.
struct RenderOptions
{
    std::string inputPath;
    std::string outputPath;
    std::optional<std::string> preset;
    std::vector<std::string> settings; // "NAME_OR_INDEX=VALUE", in the order given
    double bpm = 120.0;
    int blockSize = 512;
    double tailSeconds = 0.0;
    bool showHelp = false;
};

struct CommandLineResult
{
    std::optional<RenderOptions> options; // empty on an error
    std::string error;
};

CommandLineResult readCommandLine (const std::vector<std::string>& arguments);

const char* usageText();
