/*
 * Turns the program's arguments into RenderOptions or into one error message, without opening a
 * file or touching a processor. readCommandLine walks the arguments once, takes each option
 * together with its value, and collects the rest as file names, which it counts at the end.
 * Numbers go through readNumber and then a range check of their own. The first fault ends the walk
 * through failure(), so a result holds either options or a message.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kMaxBlockSize = 65536;
// The --tail message spells this limit out as 3600, so the two have to change together.
constexpr double kMaxTailSeconds = 3600.0;

// The whole text must be a finite number.
std::optional<double> readNumber (const std::string& text)
{
    // strtod would stop at once on an empty text, exactly at its end, and the check below would
    // accept it as 0.
    if (text.empty())
        return std::nullopt;

    // strtod sets errno on overflow but does not clear it on success, so an older error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod (text.c_str(), &end);
    // "96.5x" stops before the x and is refused; "inf" and "nan" parse in full and need the last
    // check.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite (value))
        return std::nullopt;
    return value;
}

CommandLineResult failure (std::string message)
{
    return { std::nullopt, std::move (message) };
}
} // namespace

const char* usageText()
{
    // CALVENDRIO_INPUT_FORMATS must be a string literal, as it is joined to its neighbours at
    // compile time.
    return "usage: calvendrio-render IN.wav OUT.wav [--preset NAME|FILE] [--set NAME_OR_INDEX=VALUE ...]\n"
           "                         [--bpm 120] [--block 512] [--tail SECONDS]\n"
           "\n"
           "Renders IN through Calvendrio 2 into OUT (WAV, 32-bit float, the input's sample rate;\n"
           "a mono input gives a stereo output). IN may be " CALVENDRIO_INPUT_FORMATS ", known by\n"
           "its content whatever its name.\n"
           "  --set NAME=VALUE   a parameter by name, in its own unit: --set \"Delay Time 1=350\",\n"
           "                     --set Mix=30, --set Ping-Pong=1; a synced delay time also takes\n"
           "                     a division: --set \"Delay Time 1=1/8.\"\n"
           "  --set INDEX=VALUE  a parameter by index 0..17, as a normalised value 0..1\n"
           "  --preset NAME|FILE a factory preset by name (\"Quarter Pong\"), or a .vwpreset file;\n"
           "                     applied before the --set options\n"
           "  --bpm BPM          the host tempo for Tempo Sync (default 120)\n"
           "  --block N          samples per processBlock call (default 512)\n"
           "  --tail SECONDS     silence rendered after the input, for the echoes (default 0)\n";
}

CommandLineResult readCommandLine (const std::vector<std::string>& arguments)
{
    RenderOptions options;
    std::vector<std::string> files;

    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];

        // Help returns at once with the paths still empty, so a caller has to look at showHelp
        // before using them.
        if (argument == "--help" || argument == "-h")
        {
            options.showHelp = true;
            return { options, {} };
        }

        // An argument with a single dash, or "--" alone, counts as a file name.
        if (argument.size() > 2 && argument.compare (0, 2, "--") == 0)
        {
            if (i + 1 >= arguments.size())
                return failure (argument + " needs a value");
            // The next argument is taken as the value whatever it looks like, which lets "-1"
            // reach the range check.
            const std::string& value = arguments[++i];

            if (argument == "--preset")
                options.preset = value;
            else if (argument == "--set")
            {
                // An empty value has no equals sign, so front() is not called on it.
                if (value.find ('=') == std::string::npos || value.front() == '=')
                    return failure ("--set needs NAME_OR_INDEX=VALUE, not \"" + value + "\"");
                options.settings.push_back (value);
            }
            else if (argument == "--bpm")
            {
                const auto bpm = readNumber (value);
                if (!bpm || *bpm <= 0.0 || *bpm > 999.0)
                    return failure ("--bpm needs a tempo above 0 and up to 999, not \"" + value + "\"");
                options.bpm = *bpm;
            }
            else if (argument == "--block")
            {
                const auto block = readNumber (value);
                // The range check comes before the cast, so the double fits an int; "64.0" passes
                // as 64.
                if (!block || *block < 1.0 || *block > kMaxBlockSize || std::floor (*block) != *block)
                    return failure ("--block needs a whole number of samples from 1 to " +
                                    std::to_string (kMaxBlockSize) + ", not \"" + value + "\"");
                options.blockSize = static_cast<int> (*block);
            }
            else if (argument == "--tail")
            {
                const auto tail = readNumber (value);
                if (!tail || *tail < 0.0 || *tail > kMaxTailSeconds)
                    return failure ("--tail needs seconds from 0 to 3600, not \"" + value + "\"");
                options.tailSeconds = *tail;
            }
            else
                return failure ("unknown option " + argument);

            continue;
        }

        files.push_back (argument);
    }

    if (files.size() != 2)
        return failure (files.size() < 2 ? "needs an input and an output file" : "too many file names");

    options.inputPath = files[0];
    options.outputPath = files[1];
    return { options, {} };
}
