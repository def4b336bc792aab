// Process calls that JUCE's hosting classes never make, sent straight to the
// VST3 module's audio processor: a negative sample count, a block far longer
// than setupProcessing announced with more buses than the plug-in has, and a
// host that announced no block size at all. Each host buffer here is exactly
// as long as the call says (AddressSanitizer guards it); nothing may be read
// or written past it, and where the plug-in cannot process it answers with
// silence.
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

namespace
{
using namespace Steinberg;

// The module's audio processor, set up for 48 kHz with the given largest
// block, its stereo buses active, processing.
class RawVst3
{
public:
    explicit RawVst3 (int32 maxSamplesPerBlock)
    {
        module = dlopen (CALVENDRIO_VST3_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return;
        using ModuleEntry = bool (*) (void*);
        using GetFactory = IPluginFactory* (*) ();
        auto entry = reinterpret_cast<ModuleEntry> (dlsym (module, "ModuleEntry"));
        auto getFactory = reinterpret_cast<GetFactory> (dlsym (module, "GetPluginFactory"));
        if (entry == nullptr || getFactory == nullptr || !entry (module))
            return;
        factory = getFactory();
        PClassInfo audioModule{};
        if (factory == nullptr || factory->getClassInfo (0, &audioModule) != kResultOk ||
            factory->createInstance (audioModule.cid, Vst::IComponent_iid, (void**) &component) != kResultOk)
            return;
        component->initialize (nullptr);
        if (component->queryInterface (Vst::IAudioProcessor_iid, (void**) &processor) != kResultOk)
            return;

        component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
        component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
        Vst::ProcessSetup setup{ Vst::kRealtime, Vst::kSample32, maxSamplesPerBlock, 48000.0 };
        processor->setupProcessing (setup);
        component->setActive (true);
        processor->setProcessing (true);
    }

    ~RawVst3()
    {
        if (processor != nullptr)
        {
            processor->setProcessing (false);
            component->setActive (false);
            processor->release();
        }
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
        if (factory != nullptr)
            factory->release();
        if (module != nullptr)
        {
            if (auto exit = reinterpret_cast<bool (*)()> (dlsym (module, "ModuleExit")))
                exit();
            dlclose (module);
        }
    }

    bool ready() const { return processor != nullptr; }

    // Runs one call with `buses` stereo input and output buses of exactly
    // `length` samples each, inputs at 0.5, outputs at 7 beforehand; returns
    // every output sample.
    std::vector<float> process (int32 numSamples, int32 buses, int32 length)
    {
        std::vector<std::vector<float>> channels;
        std::vector<float*> pointers;
        for (int32 i = 0; i < 4 * buses; ++i)
            channels.emplace_back ((size_t) length, i < 2 * buses ? 0.5f : 7.0f);
        for (auto& channel : channels)
            pointers.push_back (channel.data());

        std::vector<Vst::AudioBusBuffers> inputs ((size_t) buses), outputs ((size_t) buses);
        for (int32 b = 0; b < buses; ++b)
        {
            inputs[(size_t) b].numChannels = outputs[(size_t) b].numChannels = 2;
            inputs[(size_t) b].channelBuffers32 = &pointers[(size_t) (2 * b)];
            outputs[(size_t) b].channelBuffers32 = &pointers[(size_t) (2 * buses + 2 * b)];
        }

        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = numSamples;
        data.numInputs = data.numOutputs = buses;
        data.inputs = inputs.data();
        data.outputs = outputs.data();
        processor->process (data);

        std::vector<float> result;
        for (int32 i = 2 * buses; i < 4 * buses; ++i)
            result.insert (result.end(), channels[(size_t) i].begin(), channels[(size_t) i].end());
        return result;
    }

private:
    void* module = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
};

bool allEqual (const std::vector<float>& samples, float value)
{
    for (const float sample : samples)
        if (sample != value)
            return false;
    return true;
}
} // namespace

TEST (Vst3RawProcess, CallsThePluginCannotProcessTouchNothingOrGiveSilence)
{
    struct Case
    {
        const char* what;
        int32 maxSamplesPerBlock, numSamples, buses, length;
        float expected; // every output sample afterwards
    } const cases[] = {
        { "a negative sample count: nothing is read or written", 512, -1, 1, 512, 7.0f },
        { "8 times the announced block over nine buses, more than the plug-in has: silence", 512, 4096, 9,
          4096, 0.0f },
        { "no block size announced: silence", 0, 256, 1, 256, 0.0f },
    };

    for (const auto& c : cases)
    {
        RawVst3 plugin (c.maxSamplesPerBlock);
        ASSERT_TRUE (plugin.ready()) << c.what;
        EXPECT_TRUE (allEqual (plugin.process (c.numSamples, c.buses, c.length), c.expected)) << c.what;
    }
}

TEST (Vst3RawProcess, ABlockLongerThanAnnouncedIsProcessedWhole)
{
    RawVst3 plugin (512);
    ASSERT_TRUE (plugin.ready());
    const auto output = plugin.process (4096, 1, 4096);

    // The dry half of the Mix passes the 0.5 input: the last sample is processed too.
    EXPECT_NE (output[4095], 7.0f);
    EXPECT_NE (output[2 * 4096 - 1], 7.0f);
    EXPECT_GT (output[4095], 0.1f);
}
