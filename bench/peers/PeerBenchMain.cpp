// The peer benchmark: our VST3 and VST2, an empty JUCE VST3 as the floor, and
// two peer delays, all loaded through JUCE's hosting classes and timed in
// interleaved rounds on one pinned core. Prints ns per stereo frame (median
// over the rounds) and each one's ratio to LSP Art Delay.
//
//   calvendrio_bench_peers [--rounds N] [--seconds S] [--warm-up S] [--cpu N]
//                          [--only TEXT] [--parameters]
//
// --seconds is the audio per plug-in per round; --only keeps the rows whose
// name and setting contain TEXT (to profile one plug-in); --parameters lists
// each plug-in's parameters instead of timing.

#include "Contestants.h"
#include "HostedPlugin.h"
#include "TimingLoop.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace
{
using namespace peer_bench;

// What the command line asks for. Timing options that are not given keep the defaults of
// TimingOptions.
struct Arguments
{
    TimingOptions timing;
    juce::String only;
    bool listParameters = false;
    bool valid = true;
};

// An option that takes a value consumes the next argument through ++i. If that value is missing,
// the option falls through to the last branch and makes the whole command line invalid. Numbers
// out of range are raised to the minimum: "--rounds 0" gives 1 round, and so does "--rounds abc",
// since text without digits reads as 0.
Arguments parse (int argc, char** argv)
{
    Arguments a;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;
        if (arg == "--rounds" && hasValue)
            a.timing.rounds = juce::jmax (1, juce::String (argv[++i]).getIntValue());
        else if (arg == "--seconds" && hasValue)
            a.timing.secondsPerRound = juce::jmax (0.001, juce::String (argv[++i]).getDoubleValue());
        else if (arg == "--warm-up" && hasValue)
            a.timing.warmUpSeconds = juce::jmax (0.0, juce::String (argv[++i]).getDoubleValue());
        else if (arg == "--cpu" && hasValue)
            a.timing.cpu = juce::String (argv[++i]).getIntValue();
        else if (arg == "--only" && hasValue)
            a.only = argv[++i];
        else if (arg == "--parameters")
            a.listParameters = true;
        else
            a.valid = false;
    }
    return a;
}

// Calling rfind with position 0 tests for a prefix without searching the rest of the line. The
// result is empty if the file cannot be opened or no line matches.
std::string firstLineStarting (const char* file, const std::string& key)
{
    std::ifstream in (file);
    for (std::string line; std::getline (in, line);)
        if (line.rfind (key, 0) == 0)
            return line;
    return {};
}

std::string cpuModel()
{
    const auto line = firstLineStarting ("/proc/cpuinfo", "model name");
    const auto colon = line.find (':');
    // Skips the colon and the space after it, so "model name : X" gives "X".
    return colon == std::string::npos ? "unknown CPU" : line.substr (colon + 2);
}

std::string loadAverage()
{
    std::ifstream in ("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Prints ID, name, normalised value and text of each parameter. The values are those after the
// contestant's setting was applied, so this also shows whether a setting landed as intended.
void listParameters (const std::string& label, juce::AudioPluginInstance& plugin)
{
    std::printf ("%s\n", label.c_str());
    for (auto* parameter : plugin.getParameters())
    {
        const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        // The temporary strings behind these raw pointers live until the end of the printf
        // statement; moving the pointers into variables first would leave them dangling.
        std::printf ("  %-12s %-32s %8.4f  %s\n",
                     hosted != nullptr ? hosted->getParameterID().toRawUTF8() : "",
                     parameter->getName (64).toRawUTF8(), parameter->getValue(),
                     parameter->getCurrentValueAsText().toRawUTF8());
    }
}

// Keeps a contestant beside the plug-in loaded for it. The rows own the instances and play heads
// that the timing loop only points to.
struct Row
{
    Contestant contestant;
    HostedPlugin hosted;
};

// Each row's median, and its ratio to each reference row's median.
void printTable (const std::vector<Row>& rows, const std::vector<TimedPlugin>& timed)
{
    // Rows and timed run in parallel: timed[i] holds the figures of rows[i]. References are kept
    // as indices, so they serve both vectors.
    std::vector<size_t> references;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].contestant.isReference)
            references.push_back (i);

    std::printf ("\n%-26s %-14s %9s %9s %9s %9s %9s", "plug-in", "setting", "ns/frame", "fastest", "slowest",
                 "instr/fr", "cycles/fr");
    for (auto r : references)
        std::printf ("  %15s", ("x LSP " + rows[r].contestant.setting).c_str());
    std::printf ("\n");

    for (size_t i = 0; i < rows.size(); ++i)
    {
        // The fastest and slowest figures need at least one round, which parse ensures by keeping
        // the count at 1 or more.
        const auto& figures = timed[i].nsPerFrame;
        const double ns = median (figures);
        const double fastest = *std::min_element (figures.begin(), figures.end());
        const double slowest = *std::max_element (figures.begin(), figures.end());
        std::printf ("%-26s %-14s %9.1f %9.1f %9.1f %9.0f %9.0f", rows[i].contestant.plugin.c_str(),
                     rows[i].contestant.setting.c_str(), ns, fastest, slowest, timed[i].instructionsPerFrame,
                     timed[i].cyclesPerFrame);
        // Below 1 means cheaper than the reference: 50 ns against 200 ns prints 0.25. A reference
        // row shows 1.00 in its own column.
        for (auto r : references)
            std::printf ("  %15.2f", ns / median (timed[r].nsPerFrame));
        std::printf ("\n");
    }
    if (references.empty())
        std::printf ("no ratios: LSP Art Delay is not in this run (not installed, or left out by --only)\n");
}

// JUCE's hosts log every plug-in they load; the table is the output here.
class ScopedQuietLogger final : public juce::Logger
{
public:
    // JUCE does not take ownership of the current logger, so the destructor has to unregister this
    // object before it goes away.
    ScopedQuietLogger() { juce::Logger::setCurrentLogger (this); }
    ~ScopedQuietLogger() override { juce::Logger::setCurrentLogger (nullptr); }

private:
    void logMessage (const juce::String&) override {}
};
} // namespace

// Loads every selected contestant first and times them together afterwards, since the interleaved
// rounds need all of them at once. Exits with 2 for a bad command line and 1 if nothing could be
// loaded.
int main (int argc, char** argv)
{
    const auto args = parse (argc, argv);
    if (!args.valid)
    {
        std::fprintf (stderr,
                      "usage: %s [--rounds N] [--seconds S] [--warm-up S] [--cpu N] [--only TEXT] "
                      "[--parameters]\n",
                      argv[0]);
        return 2;
    }
    const auto& timing = args.timing;

    // Declaration order matters here: the plug-ins in rows are destroyed first, then the hosts,
    // the logger and finally JUCE itself, so each outlives what depends on it.
    juce::ScopedJuceInitialiser_GUI juce;
    ScopedQuietLogger quiet;
    PluginHosts hosts;

    std::vector<Row> rows;
    for (auto& contestant : contestants())
    {
        const auto label = contestant.plugin + ", " + contestant.setting;
        // Matches the joined label regardless of case, so "--only heavy" keeps the heavy rows of
        // both formats. Rows left out are not even loaded.
        if (args.only.isNotEmpty() && !juce::String (label).containsIgnoreCase (args.only))
            continue;
        juce::String whyNot;
        auto hosted = hosts.load (contestant.kind, contestant.location, contestant.values, timing.sampleRate,
                                  timing.blockSize, whyNot);
        // A plug-in that cannot be loaded costs only its own row; the others are still timed.
        if (hosted.instance == nullptr)
        {
            std::printf ("skipped %s: %s\n", label.c_str(), whyNot.toRawUTF8());
            continue;
        }
        if (args.listParameters)
            listParameters (label, *hosted.instance);
        // Both parts are moved because a HostedPlugin holds unique_ptrs and cannot be copied. The
        // label was built earlier, as the contestant's strings are gone after this.
        rows.push_back ({ std::move (contestant), std::move (hosted) });
    }
    if (args.listParameters)
        return 0;
    if (rows.empty())
    {
        std::printf ("nothing to time\n");
        return 1;
    }

    std::vector<TimedPlugin> timed;
    // These are borrowed pointers in the order of rows, so rows has to stay unchanged and alive
    // until the table is printed.
    for (auto& row : rows)
        timed.push_back ({ row.hosted.instance.get(), row.hosted.playHead.get(), {} });

    // Read right before and right after timing, so that other work on the machine during the run
    // shows up in the report.
    const auto loadBefore = loadAverage();
    const int core = timeInterleaved (timed, timing);
    const auto loadAfter = loadAverage();

    std::printf (
        "%.0f Hz, blocks of %d, stereo noise; %d rounds of %.2f s per plug-in after %.1f s of warm-up\n",
        timing.sampleRate, timing.blockSize, timing.rounds, timing.secondsPerRound, timing.warmUpSeconds);
    std::printf ("%s, %u cores; timing thread pinned to core %d; load average %s before, %s after\n",
                 cpuModel().c_str(), std::thread::hardware_concurrency(), core, loadBefore.c_str(),
                 loadAfter.c_str());
    printTable (rows, timed);
    std::printf ("\n");
    for (const auto& note : settingNotes())
        std::printf ("%s\n", note.c_str());

    // Balances the prepareToPlay call made while loading, before the instances are destroyed.
    for (auto& row : rows)
        row.hosted.instance->releaseResources();
    return 0;
}
