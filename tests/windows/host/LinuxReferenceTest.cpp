// The Windows build against the Linux build, through the reference renders that
// each writes from the processor run directly (the host tests tie every
// Windows format to these bit for bit).
//
// MinGW's maths library (msvcrt) returns other last bits than glibc's for pow,
// exp, log, log10, sin, cos and tan (sqrt agrees), and the parameter mapping,
// the filters, the LFO and the test input itself call them: Windows renders
// may differ from Linux renders by rounding, never by sound. The tolerance,
// 5e-4 of full scale (-66 dB), is four times the largest difference seen with
// nine controls moved at once (1.3e-4); the scenarios here differ by 1.5e-8 or
// not at all. A wrong gain, filter or delay time is orders of magnitude beyond.
#include "PluginPaths.h"
#include "ReferenceFiles.h"
#include "RenderScenario.h"

#include <gtest/gtest.h>

using namespace calvendrio_test;

namespace
{
constexpr double windowsTolerance = 5.0e-4;

juce::File linuxReference (const juce::String& name)
{
    return juce::File (paths::linuxReferenceFolder).getChildFile (name);
}

std::vector<float> samplesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData (bytes))
        return {};
    std::vector<float> samples (bytes.getSize() / sizeof (float));
    std::memcpy (samples.data(), bytes.getData(), samples.size() * sizeof (float));
    return samples;
}
} // namespace

TEST (LinuxReference, RendersOfEveryScenarioMatchWithinTheMathsLibrarysRounding)
{
    ASSERT_TRUE (linuxReference ("parameters.tsv").existsAsFile())
        << "no Linux reference renders in " << paths::linuxReferenceFolder
        << ": build and test the release preset first";

    for (const auto& scenario : renderScenarios())
    {
        SCOPED_TRACE (scenario.name);
        const auto windows = samplesOf (referenceFile (juce::String (scenario.name) + ".f32"));
        const auto onLinux = samplesOf (linuxReference (juce::String (scenario.name) + ".f32"));
        ASSERT_EQ (windows.size(), (size_t) (2 * renderLength));
        ASSERT_EQ (onLinux.size(), windows.size());

        double worst = 0.0, peak = 0.0;
        size_t worstAt = 0;
        for (size_t i = 0; i < windows.size(); ++i)
        {
            const double difference = std::abs ((double) windows[i] - (double) onLinux[i]);
            peak = std::max (peak, (double) std::abs (onLinux[i]));
            if (difference > worst)
            {
                worst = difference;
                worstAt = i;
            }
        }

        std::printf ("[ %s ] largest Windows-Linux difference %.3g (peak %.3g)\n", scenario.name, worst,
                     peak);
        EXPECT_GT (peak, 0.01) << "the Linux reference is silent";
        EXPECT_LE (worst, windowsTolerance) << "at sample " << worstAt % (size_t) renderLength
                                            << " of channel " << worstAt / (size_t) renderLength;
    }
}

TEST (LinuxReference, ParameterNamesDefaultsAndTextsAreTheSame)
{
    const auto windows = referenceFile ("parameters.tsv").loadFileAsString();
    const auto onLinux = linuxReference ("parameters.tsv").loadFileAsString();
    ASSERT_TRUE (onLinux.isNotEmpty()) << "build and test the release preset first";
    EXPECT_EQ (windows, onLinux);
}
