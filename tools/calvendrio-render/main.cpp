// calvendrio-render: the plug-in's processor, run over a sound file without a
// host. See the README for the options.

#include "CommandLine.h"
#include "ParameterSetting.h"
#include "PresetChoice.h"
#include "Render.h"

#include "processor/Calvendrio2AudioProcessor.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Returned for a bad command line, preset or setting; kRenderError is for a render that fails
// after those were accepted.
constexpr int kUsageError = 2;
constexpr int kRenderError = 1;
constexpr double kLongFileSeconds = 30.0;

int complain (const std::string& message, int code)
{
    std::fprintf (stderr, "calvendrio-render: %s\n", message.c_str());
    return code;
}

// A line that is rewritten in place, for renders that take a while.
class ProgressLine
{
public:
    void operator() (double fractionDone)
    {
        // Truncated, so 0.999 shows as 99 and 100 appears only at the end. Blocks that leave the
        // percentage unchanged print nothing.
        const int percent = static_cast<int> (fractionDone * 100.0);
        if (percent == shown)
            return;
        shown = percent;
        std::fprintf (stderr, "\rcalvendrio-render: %3d %%", percent);
        std::fflush (stderr);
    }

    void finish() const
    {
        // shown is still -1 if no percentage was printed, and then there is no line to end.
        if (shown >= 0)
            std::fprintf (stderr, "\n");
    }

private:
    int shown = -1;
};
} // namespace

int main (int argc, char** argv)
{
    const std::vector<std::string> arguments (argv + 1, argv + argc);
    const auto commandLine = readCommandLine (arguments);

    if (!commandLine.options)
    {
        // A call without arguments gets the whole usage text; otherwise only the error is printed.
        if (arguments.empty())
            std::fprintf (stderr, "%s", usageText());
        else
            std::fprintf (stderr, "calvendrio-render: %s (--help lists the options)\n",
                          commandLine.error.c_str());
        return kUsageError;
    }

    const auto& options = *commandLine.options;
    if (options.showHelp)
    {
        std::printf ("%s", usageText());
        return 0;
    }

    // Declared before the processor and so destroyed after it: JUCE stays initialised for the
    // processor's whole life.
    juce::ScopedJuceInitialiser_GUI juce;
    Calvendrio2AudioProcessor processor;

    // The preset first, so that --set changes what it set.
    if (options.preset)
    {
        const auto error = applyPreset (processor, *options.preset);
        if (!error.empty())
            return complain (error, kUsageError);
    }

    // Applied in the order given, so a later setting acts on what earlier ones left: a delay time
    // takes "1/8" only if Tempo Sync is on by then. The first refusal ends the program before any
    // output is written.
    for (const auto& setting : options.settings)
    {
        const auto result = applySetting (processor, setting);
        if (!result.ok)
            return complain (result.error, kUsageError);
        if (!result.note.empty())
            std::fprintf (stderr, "calvendrio-render: note: %s\n", result.note.c_str());
    }

    ProgressLine progressLine;
    const auto report = renderFile (processor, options,
                                    [&] (double fractionDone, double totalSeconds)
                                    {
                                        // The length includes the tail, so a short file with a
                                        // long tail shows progress too.
                                        if (totalSeconds >= kLongFileSeconds)
                                            progressLine (fractionDone);
                                    });

    // Ends the progress line before an error is printed, so the message starts on a line of its
    // own.
    progressLine.finish();
    if (!report.ok)
        return complain (report.error, kRenderError);
    return 0;
}
