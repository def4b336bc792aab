#include "Contestants.h"

#include "params/ParameterIndex.h"
#include "PeerPaths.h"

namespace peer_bench
{
namespace
{
// Where Debian's lsp-plugins-vst and calf-plugins put them (scripts/setup --bench).
constexpr const char* kLspArtDelay = "/usr/lib/vst/lsp-plugins/art-delay-stereo.so";
constexpr const char* kCalfVintageDelay = "http://calf.sourceforge.net/plugins/VintageDelay";

juce::String ourParameterId (PluginKind kind, int index)
{
    const juce::String decimal (index);
    // JUCE's VST3 wrapper hashes the ID text into the numeric ID.
    if (kind == PluginKind::vst3)
        return juce::String ((int) ((juce::uint32) decimal.hashCode() & 0x7fffffff));
    return decimal;
}

// Both lines in use and gliding all the time, saturating in a long feedback
// loop: the most a user is likely to ask of it. Percentages and switches are
// linear in the normalised value.
std::vector<ParameterValue> heavySetting (PluginKind kind)
{
    struct Normalised
    {
        int index;
        float value;
    };
    const Normalised heavy[] = {
        { ParamIndex::mode, 1.0f },       // Dual
        { ParamIndex::pingPong, 1.0f },   // on
        { ParamIndex::lfoDepth, 1.0f },   // 100 %
        { ParamIndex::lfoRate, 0.8f },    // 1.44 Hz
        { ParamIndex::saturation, 0.5f }, // 50 %
        { ParamIndex::feedback, 0.9f },   // -3 dB
        { ParamIndex::mix, 0.5f },        // 50 %
        { ParamIndex::delayTime1, 0.3f }, // 1/16 dotted
        { ParamIndex::delayTime2, 0.6f }, // 1/2 triplet
        { ParamIndex::tempoSync, 1.0f },  // on, at the transport's 120 BPM
    };
    std::vector<ParameterValue> values;
    for (const auto& h : heavy)
        values.push_back ({ ourParameterId (kind, h.index), h.value });
    return values;
}

// Two of its sixteen taps as two delay lines like ours in the heavy setting:
// 187.5 ms and 666.7 ms (a dotted 1/16 and a 1/2 triplet at 120 BPM), each
// feeding back on itself at -3 dB through its low-cut and high-cut filters
// (100 Hz and 8 kHz, its defaults). Its added delay runs from 0 to 256 s and
// its feedback gain is 80 dB times the normalised value less one.
std::vector<ParameterValue> lspTwoLinesWithFeedback()
{
    constexpr float kSecondsRange = 256.0f;
    constexpr float kMinus3dB = 1.0f - 3.0f / 80.0f;
    std::vector<ParameterValue> values;
    const float seconds[] = { 0.1875f, 0.6666667f };
    for (int tap = 0; tap < 2; ++tap)
    {
        const juce::String n (tap);
        values.push_back ({ "on" + n, 1.0f });
        values.push_back ({ "dadd" + n, seconds[tap] / kSecondsRange });
        values.push_back ({ "fbe" + n, 1.0f });
        values.push_back ({ "fbadd" + n, seconds[tap] / kSecondsRange });
        values.push_back ({ "fbg" + n, kMinus3dB });
        values.push_back ({ "lc" + n, 1.0f });
        values.push_back ({ "hc" + n, 1.0f });
    }
    return values;
}
} // namespace

std::vector<Contestant> contestants()
{
    return {
        { "empty JUCE VST3 (floor)", "pass-through", PluginKind::vst3, paths::floorVst3Bundle, {} },
        { "Calvendrio 2 VST3", "defaults", PluginKind::vst3, paths::ourVst3Bundle, {} },
        { "Calvendrio 2 VST3", "heavy", PluginKind::vst3, paths::ourVst3Bundle,
          heavySetting (PluginKind::vst3) },
        { "Calvendrio 2 VST2", "defaults", PluginKind::vst2, paths::ourVst2Module, {} },
        { "Calvendrio 2 VST2", "heavy", PluginKind::vst2, paths::ourVst2Module,
          heavySetting (PluginKind::vst2) },
        { "LSP Art Delay VST2", "two lines", PluginKind::vst2, kLspArtDelay, lspTwoLinesWithFeedback(),
          true },
        { "LSP Art Delay VST2", "defaults", PluginKind::vst2, kLspArtDelay, {}, true },
        { "Calf Vintage Delay LV2", "defaults", PluginKind::lv2, kCalfVintageDelay, {} },
    };
}

std::vector<std::string> settingNotes()
{
    return {
        "heavy: Mode Dual, Ping-Pong on, LFO Depth 100 %, LFO Rate 0.8 (1.44 Hz), Saturation 50 %,",
        "  Feedback 0.9 (-3 dB), Mix 50 %, Delay Time 1 and 2 at 0.3 and 0.6 (1/16 dotted, 1/2 triplet),",
        "  Tempo Sync on at the transport's 120 BPM (normalised values)",
        "LSP Art Delay, two lines: taps 0 and 1 on at 187.5 and 666.7 ms, each feeding back on itself",
        "  at -3 dB, its low cut (100 Hz) and high cut (8 kHz) on; the rest at its defaults",
        "LSP Art Delay, defaults: all sixteen taps off",
        "Calf Vintage Delay, defaults: Ping-Pong, Tape medium, feedback 0.5, times 3 and 5",
        "  in subdivisions of 4 at its 120 BPM",
    };
}
} // namespace peer_bench
