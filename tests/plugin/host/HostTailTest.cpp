// The tail as hosts meet it: the length each format reports (LV2 has none),
// and a render that stops feeding input and goes on processing for that long,
// as a host that trusts the tail does: the echoes must be over by then, to
// 90 dB below their peak. Where the tail is infinite the echoes must indeed
// hold.
#include "HostedFormats.h"
#include "params/ParameterIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace calvendrio_test;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kBurst = 480;
constexpr double kInfinite = std::numeric_limits<double>::infinity();

class HostedTail : public ::testing::TestWithParam<HostedFormat>
{
};

struct TailCase
{
    const char* why;
    std::vector<std::pair<int, float>> writes; // normalised, on top of 1000 ms free times
    double seconds;
};

// Both lines at 1000 ms (the top of the travel), no LFO; Feedback's travel
// is -30 to 0 dB.
const std::vector<std::pair<int, float>> kBase = {
    { ParamIndex::tempoSync, 0.0f },  { ParamIndex::mode, 1.0f },     { ParamIndex::delayTime1, 1.0f },
    { ParamIndex::delayTime2, 1.0f }, { ParamIndex::lfoDepth, 0.0f }, { ParamIndex::feedback, 0.0f },
};

const TailCase kCases[] = {
    { "-30 dB: 5.5 s of repeats, reported as 8 s", {}, 8.0 },
    { "-12 dB: 13 s, reported as 16 s", { { ParamIndex::feedback, 0.6f } }, 16.0 },
    { "x2 Time: 11 s, reported as 16 s", { { ParamIndex::x2Time, 1.0f } }, 16.0 },
    { "Loop holds the buffer", { { ParamIndex::loop, 1.0f } }, kInfinite },
    { "-6 dB with full Saturation: the shaper's limit holds the repeats",
      { { ParamIndex::feedback, 0.8f }, { ParamIndex::saturation, 1.0f } },
      kInfinite },
};

float burstSample (int channel, int frame)
{
    if (frame >= kBurst)
        return 0.0f;
    auto noise = (juce::uint32) (frame * 2 + channel) * 1664525u + 1013904223u;
    noise ^= noise >> 15;
    return 0.5f * ((float) (noise & 0xffff) / 32768.0f - 1.0f);
}

// The peak of each channel pair over consecutive spans of the output.
class Renderer
{
public:
    explicit Renderer (juce::AudioPluginInstance& p)
        : plugin (p)
    {
    }

    float run (int frames)
    {
        float peak = 0.0f;
        for (int done = 0; done < frames; done += kBlock)
        {
            const int length = std::min (kBlock, frames - done);
            block.setSize (2, length, false, false, true);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < length; ++i)
                    block.setSample (channel, i, burstSample (channel, position + i));
            midi.clear();
            plugin.processBlock (block, midi);
            peak = std::max ({ peak, block.getMagnitude (0, 0, length), block.getMagnitude (1, 0, length) });
            position += length;
        }
        return peak;
    }

private:
    juce::AudioPluginInstance& plugin;
    juce::AudioBuffer<float> block{ 2, kBlock };
    juce::MidiBuffer midi;
    int position = 0;
};
} // namespace

TEST_P (HostedTail, CoversTheEchoesAndHostsThatTrustItHearThemAll)
{
    for (const auto& c : kCases)
    {
        SCOPED_TRACE (c.why);
        std::string error;
        auto plugin = loadPlugin (GetParam(), error);
        ASSERT_NE (plugin, nullptr) << error;

        plugin->setRateAndBufferSizeDetails (kRate, kBlock);
        plugin->prepareToPlay (kRate, kBlock);
        for (const auto* writes : { &kBase, &c.writes })
            for (const auto& [index, value] : *writes)
                hostParameter (*plugin, GetParam().kind, index)->setValue (value);

        // The burst, in which the host's writes arrive; then silence.
        Renderer renderer (*plugin);
        const float burstPeak = renderer.run (kBurst);
        pumpMessages (20);

        // JUCE's LV2 host reads no tail: the format has none.
        if (GetParam().kind != FormatKind::lv2)
        {
            EXPECT_EQ (plugin->getTailLengthSeconds(), c.seconds);
        }

        if (std::isinf (c.seconds))
        {
            // Still sounding a few seconds on, within 40 dB of the burst.
            renderer.run ((int) (3.0 * kRate));
            EXPECT_GT (renderer.run ((int) kRate), burstPeak * 0.01f) << "the echoes died away";
        }
        else
        {
            const float echoPeak = renderer.run ((int) (c.seconds * kRate) - kBurst);
            const float afterwards = renderer.run ((int) (2.0 * kRate));
            EXPECT_GT (echoPeak, burstPeak * 0.01f) << "no echoes";
            EXPECT_LT (afterwards, std::max (burstPeak, echoPeak) * std::pow (10.0f, -90.0f / 20.0f))
                << "echoes after the reported tail";
        }
        plugin->releaseResources();
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedTail, ::testing::ValuesIn (hostedFormats()), printName);
