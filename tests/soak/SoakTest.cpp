// The soak: the built VST3, loaded through JUCE's hosting classes as the other
// host tests load it, run for minutes of audio with automation, state traffic
// and sample-rate changes all at once. It passes when nothing crashed, no
// output sample was NaN, infinite or beyond what the gains allow, and nothing
// in the plug-in's binary, our processing or JUCE's wrapper, made a heap call
// on the audio thread (HeapCallReport lists the host's beside them).

#include "HostedFormats.h"
#include "PluginPaths.h"
#include "SoakRun.h"
#include "support/HeapCallReport.h"
#include "support/OutputBound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace
{
constexpr size_t kAutomatedParameters = 18;

// Our eighteen parameters: everything the host shows except the wrapper's own
// bypass parameter.
std::vector<juce::AudioProcessorParameter*> automatedParameters (juce::AudioPluginInstance& plugin)
{
    std::vector<juce::AudioProcessorParameter*> parameters;
    for (auto* parameter : plugin.getParameters())
        if (parameter != plugin.getBypassParameter())
            parameters.push_back (parameter);
    return parameters;
}

void printSummary (const SoakReport& r, const SoakSettings& settings)
{
    std::printf ("soak: %lld frames (%.0f s of audio at 48 kHz) in %ld blocks (%ld empty), %d prepares\n",
                 r.frames, settings.secondsAt48k, r.blocks, r.emptyBlocks, r.prepares);
    std::printf ("soak: %ld automation writes, %ld state saves, %ld state restores\n", r.automationWrites,
                 r.stateSaves, r.stateRestores);
    std::printf ("soak: %.2f s wall, %.0f times real time\n", r.wallSeconds,
                 settings.secondsAt48k / r.wallSeconds);
    std::printf ("soak: peak output %.4f, bound %.2f; %ld non-finite samples, %ld samples over the bound\n",
                 (double) r.peak, (double) testsupport::kOutputBound, r.nonFiniteSamples, r.samplesOverBound);
}
} // namespace

TEST (Soak, Vst3ThroughAutomationStateTrafficAndRateChanges)
{
    const auto& formats = calvendrio_test::hostedFormats();
    const auto vst3 =
        std::find_if (formats.begin(), formats.end(),
                      [] (const auto& f) { return f.kind == calvendrio_test::FormatKind::vst3; });
    ASSERT_NE (vst3, formats.end());

    std::string error;
    auto plugin = calvendrio_test::loadPlugin (*vst3, error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto parameters = automatedParameters (*plugin);
    ASSERT_EQ (parameters.size(), kAutomatedParameters);

    const auto stereo = juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (stereo);
    layout.outputBuses.add (stereo);
    ASSERT_TRUE (plugin->setBusesLayout (layout));

    SoakSettings settings;
    settings.secondsAt48k = CALVENDRIO_SOAK_SECONDS;
    const auto report = runSoak (*plugin, parameters, settings);
    printSummary (report, settings);

    EXPECT_GE (report.frames, static_cast<long long> (settings.secondsAt48k * 48000.0));
    EXPECT_EQ (report.prepares, static_cast<int> (settings.sampleRates.size()));
    EXPECT_GT (report.automationWrites, 0);
    EXPECT_GT (report.stateRestores, 0);
    EXPECT_EQ (report.nonFiniteSamples, 0);
    EXPECT_EQ (report.samplesOverBound, 0) << "peak " << report.peak;
    EXPECT_EQ (reportHeapCalls ("soak", calvendrio_test::paths::vst3Module), 0)
        << "the plug-in's binary allocated on the audio thread; the call stacks are above";
}
