// The VST2 effect structure and the answers of its dispatcher, read through the
// host's handle on the loaded binary.
#include "HostedFormats.h"

#include <gtest/gtest.h>

// FST marks its own open questions with #warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcpp"
namespace vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}
#pragma GCC diagnostic pop

using namespace calvendrio_test;

namespace
{
// Packs four characters into an int, the first in the highest byte: "Cvd2" gives 0x43766432. The
// array reference takes only literals of four characters plus the null, so a wrong length does not
// compile.
constexpr int fourCharCode (const char (&code)[5])
{
    // Each character goes through unsigned char first; a negative char would otherwise spread its
    // sign bits over the other bytes.
    return (int) (((unsigned) (unsigned char) code[0] << 24) | ((unsigned) (unsigned char) code[1] << 16) |
                  ((unsigned) (unsigned char) code[2] << 8) | (unsigned) (unsigned char) code[3]);
}

// Gives each test its own loaded instance and the raw effect structure behind it, so a test can
// call the dispatcher without JUCE's host in between.
class Vst2Effect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // Entry 1 of the list is the VST2. A failed assertion in SetUp also keeps the test body
        // from running, so the tests use the effect without checking it.
        plugin = loadPlugin (hostedFormats()[1], error);
        ASSERT_NE (plugin, nullptr) << error;
        struct FindEffect : juce::ExtensionsVisitor
        {
            // JUCE calls the visit method that fits the instance's format; for anything but a VST2
            // this one is not called, and the null pointer fails the assertion below.
            void visitVSTClient (const VSTClient& client) override
            {
                // The header is included inside namespace vst2, so its AEffect is a type of its
                // own and the handle has to be reinterpreted as that.
                found = reinterpret_cast<vst2::AEffect*> (client.getAEffectPtr());
            }
            vst2::AEffect* found = nullptr;
        } finder;
        plugin->getExtensions (finder);
        effect = finder.found;
        ASSERT_NE (effect, nullptr);
    }

    std::string askText (int opcode)
    {
        // Zeroed, so that an opcode the plug-in leaves unanswered gives an empty string and not
        // stray bytes.
        char text[256] = {};
        effect->dispatcher (effect, opcode, 0, 0, text, 0.0f);
        return text;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    // Not owned: it belongs to the loaded instance and is valid only while that lives.
    vst2::AEffect* effect = nullptr;
};
} // namespace

TEST_F (Vst2Effect, DeclaresIdentityCountsAndFlags)
{
    EXPECT_EQ (effect->magic, vst2::kEffectMagic);
    EXPECT_EQ (effect->uniqueID, fourCharCode ("Cvd2"));
    // One byte for each part of the version: 2.1.2 is 0x02, 0x01, 0x02. The vendor version asked
    // for below must give the same number.
    EXPECT_EQ (effect->version, 0x20102);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    EXPECT_EQ (effect->numParams, 18);
    EXPECT_EQ (effect->numPrograms, 1);

    struct FlagCase
    {
        const char* name;
        int flag;
        bool set;
    };
    const FlagCase flags[] = {
        { "has editor", vst2::effFlagsHasEditor, true },
        { "can replace", vst2::effFlagsCanReplacing, true },
        { "program chunks", vst2::effFlagsProgramChunks, true },
        { "no \"no sound in stop\": the echoes outlast the input", vst2::effFlagsNoSoundInStop, false },
        { "double replacing", vst2::effFlagsCanDoubleReplacing, false },
        { "synth", vst2::effFlagsIsSynth, false },
    };

    // Tests each bit by itself, so flags not listed here may have either value.
    for (const auto& flag : flags)
        EXPECT_EQ ((effect->flags & flag.flag) != 0, flag.set) << flag.name;
}

TEST_F (Vst2Effect, AnswersCategoryNamesAndVersions)
{
    EXPECT_EQ (effect->dispatcher (effect, vst2::effGetPlugCategory, 0, 0, nullptr, 0.0f),
               vst2::kPlugCategEffect);
    EXPECT_EQ (askText (vst2::effGetVendorString), "Velderwerk, Inc.");
    EXPECT_EQ (askText (vst2::effGetProductString), "Calvendrio 2");
    EXPECT_EQ (askText (vst2::effGetEffectName), "Calvendrio 2");
    EXPECT_EQ (effect->dispatcher (effect, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f), 0x20102);
}

TEST_F (Vst2Effect, AnswersTheVst3ClassIdOfItsReplacement)
{
    unsigned char classId[16] = {};
    // The two codes go in as index and value, and the plug-in writes 16 bytes to the pointer. The
    // return value is not looked at: an unanswered call leaves zeros, which fail the comparison.
    effect->dispatcher (effect, vst2::effVendorSpecific, fourCharCode ("stCA"), fourCharCode ("FUID"),
                        classId, 0.0f);

    juce::String hex;
    // Padded to two digits, since a byte below 16 would give one and shift all that follow: 10
    // becomes "0A".
    for (auto byte : classId)
        hex << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();

#if JUCE_WINDOWS
    // The VST3 SDK lays an ID out as a COM GUID on Windows: the first four
    // bytes, then two pairs, in little-endian order.
    EXPECT_EQ (hex, "4354535664766332616C76656E647269") << "the ID of the VST3 audio module class";
#else
    // The bytes in their plain order. The Windows text has 56535443 turned to 43545356, 7664 to
    // 6476 and 3263 to 6332; the last eight bytes are the same in both.
    EXPECT_EQ (hex, "5653544376643263616C76656E647269") << "the ID of the VST3 audio module class";
#endif
}

// JUCE's VST2 host compares channel counts only, so the plug-in is asked
// itself. The arrangements are the shim's fixed eight-entry structs, which is
// also what keeps JUCE's speaker code inside its allocations.
TEST_F (Vst2Effect, AcceptsMonoAndStereoArrangementsButNotStereoIntoMono)
{
    auto arrangement = [] (int channels)
    {
        // Starts from zeros, so the speaker entries beyond the channel count hold no stray values.
        // The cases below use 1 and 2 channels only.
        vst2::VstSpeakerArrangement result{};
        result.type = channels == 1 ? vst2::kSpeakerArrMono : vst2::kSpeakerArrStereo;
        result.numChannels = channels;
        if (channels == 1)
            result.speakers[0].type = vst2::kSpeakerM;
        else
        {
            result.speakers[0].type = vst2::kSpeakerL;
            result.speakers[1].type = vst2::kSpeakerR;
        }
        return result;
    };

    struct ArrangementCase
    {
        const char* name;
        int inputs, outputs;
        bool accepted;
    };
    const ArrangementCase cases[] = {
        { "mono to mono", 1, 1, true },
        { "mono to stereo", 1, 2, true },
        { "stereo to mono", 2, 1, false },
        { "stereo to stereo", 2, 2, true },
    };

    // All four go to the same instance in turn, so a refused arrangement must not keep it from
    // accepting the next.
    for (const auto& arrangementCase : cases)
    {
        auto input = arrangement (arrangementCase.inputs);
        auto output = arrangement (arrangementCase.outputs);
        // The input arrangement travels as a pointer in the integer argument, the output in the
        // pointer argument. Both are locals that outlive the call.
        const auto answer = effect->dispatcher (effect, vst2::effSetSpeakerArrangement, 0,
                                                (vst2::t_fstPtrInt) &input, &output, 0.0f);
        EXPECT_EQ (answer != 0, arrangementCase.accepted) << arrangementCase.name;
    }
}
