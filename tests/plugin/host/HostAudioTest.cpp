// The same input, parameter writes, tempo and block size through each hosted
// binary give the same audio as the processor run directly (the reference).
#include "HostedFormats.h"
#include "ReferenceFiles.h"
#include "RenderScenario.h"

#include <gtest/gtest.h>

using namespace calvendrio_test;

namespace
{
class HostedAudio : public ::testing::TestWithParam<HostedFormat>
{
};
} // namespace

TEST_P (HostedAudio, MatchesTheProcessorRunDirectly)
{
    for (const auto& scenario : renderScenarios())
    {
        SCOPED_TRACE (scenario.name);
        std::string error;
        // A fresh instance for each scenario keeps parameter values and ringing echoes of one
        // render out of the next.
        auto plugin = loadPlugin (GetParam(), error);
        ASSERT_NE (plugin, nullptr) << error;

        const auto kind = GetParam().kind;
        // The lookup finds each parameter through the format's kind, since a host's list may be
        // ordered differently from the indices in the scenario's writes.
        const auto hosted = render (*plugin, scenario,
                                    [kind] (juce::AudioProcessor& processor, int index)
                                    { return hostParameter (processor, kind, index); });

        juce::MemoryBlock reference;
        ASSERT_TRUE (referenceFile (juce::String (scenario.name) + ".f32").loadFileAsData (reference));
        // Two channels of 36000 four-byte floats make 288000 bytes; the exact size keeps the raw
        // reads below within the block.
        ASSERT_EQ (reference.getSize(), sizeof (float) * 2 * (size_t) renderLength);
        const auto* expected = static_cast<const float*> (reference.getData());

        double peak = 0.0, worst = 0.0;
        int firstDifference = -1;
        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < renderLength; ++i)
            {
                // The file holds the whole left channel, then the whole right: frame 10 of channel
                // 1 is float 36010.
                const float want = expected[channel * renderLength + i];
                const double difference = std::abs ((double) hosted.getSample (channel, i) - want);
                peak = std::max (peak, (double) std::abs (want));
                if (difference > worst)
                    worst = difference;
                // Channel 0 is scanned to its end first, so a difference there hides an earlier
                // frame in channel 1; -1 means none was found.
                if (difference > 0.0 && firstDifference < 0)
                    firstDifference = i;
            }
        }

        // Without this, a silent render would match a silent reference and pass.
        EXPECT_GT (peak, 0.01) << "the reference is silent";
        // The wrappers hand our code the very same floats: nothing may differ.
        EXPECT_EQ (worst, 0.0) << "first difference at frame " << firstDifference;
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedAudio, ::testing::ValuesIn (hostedFormats()), printName);
