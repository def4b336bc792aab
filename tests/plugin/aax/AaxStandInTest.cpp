// Loads the AAX stand-in as a host would, with dlopen, and reads what it
// declares through its seven entry points.
#include "CalvendrioAaxDescription.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// Packs four letters with the first in the highest byte, so "jcaa" gives 0x6a636161. The array of
// five counts the terminator and rejects other lengths at compile time. Going through uint8_t
// keeps a negative char from spreading its sign into the higher bytes.
constexpr uint32_t fourCharCode (const char (&code)[5])
{
    return ((uint32_t) (uint8_t) code[0] << 24) | ((uint32_t) (uint8_t) code[1] << 16) |
           ((uint32_t) (uint8_t) code[2] << 8) | (uint32_t) (uint8_t) code[3];
}

// Taking the types from the header's declarations keeps the pointers in step with the signatures.
// They are null until SetUp has looked them up.
struct EntryPoints
{
    decltype (&ACFStartup) startup = nullptr;
    decltype (&ACFShutdown) shutdown = nullptr;
    decltype (&ACFGetClassFactory) getClassFactory = nullptr;
    decltype (&ACFRegisterPlugin) registerPlugin = nullptr;
    decltype (&ACFRegisterComponent) registerComponent = nullptr;
    decltype (&ACFGetSDKVersion) getSdkVersion = nullptr;
    decltype (&ACFCanUnloadNow) canUnloadNow = nullptr;
};

// Opens the library for each test and closes it afterwards. Tests that call startup also call
// shutdown before they end, since the library keeps that state between calls.
class AaxStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves every function at once, so a missing dependency fails here and not at
        // some later call. RTLD_LOCAL keeps the library's symbols out of later lookups by other
        // libraries.
        library = dlopen (CALVENDRIO_AAX_STANDIN_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (library, nullptr) << dlerror();

        entry.startup = find<decltype (entry.startup)> ("ACFStartup");
        entry.shutdown = find<decltype (entry.shutdown)> ("ACFShutdown");
        entry.getClassFactory = find<decltype (entry.getClassFactory)> ("ACFGetClassFactory");
        entry.registerPlugin = find<decltype (entry.registerPlugin)> ("ACFRegisterPlugin");
        entry.registerComponent = find<decltype (entry.registerComponent)> ("ACFRegisterComponent");
        entry.getSdkVersion = find<decltype (entry.getSdkVersion)> ("ACFGetSDKVersion");
        entry.canUnloadNow = find<decltype (entry.canUnloadNow)> ("ACFCanUnloadNow");
    }

    void TearDown() override
    {
        // TearDown runs even when SetUp failed to open the library, so the handle can be null.
        if (library != nullptr)
            dlclose (library);
    }

    // A missing symbol is recorded as a failure and returned as null. EXPECT is used because
    // GoogleTest's ASSERT macros return without a value and so do not compile in a function that
    // returns one.
    template <typename Function>
    Function find (const char* name)
    {
        auto* symbol = dlsym (library, name);
        EXPECT_NE (symbol, nullptr) << name << " is not exported";
        return reinterpret_cast<Function> (symbol);
    }

    void* library = nullptr;
    EntryPoints entry;
};

struct ExpectedComponent
{
    const char* input;
    const char* output;
    int inputChannels, outputChannels;
    // JUCE's type ID: 'jcaa' (real time) or 'jyaa' (AudioSuite) plus the
    // input and output format indices (mono 1, stereo 2) as two bytes.
    uint32_t formatIndices;
};

// The order matters: the entry at index i is compared with the component registered under index i.
const ExpectedComponent expectedComponents[] = {
    { "Mono", "Mono", 1, 1, 0x0101 },
    { "Mono", "Stereo", 1, 2, 0x0102 },
    { "Stereo", "Stereo", 2, 2, 0x0202 },
};
} // namespace

TEST_F (AaxStandIn, RefusesToDescribeBeforeStartupAndAfterShutdown)
{
    // A non-null start value that is never dereferenced. It lets the check below prove that the
    // refused call itself cleared the pointer.
    const CalvendrioAaxPlugin* plugin = reinterpret_cast<const CalvendrioAaxPlugin*> (this);
    EXPECT_EQ (entry.registerPlugin (nullptr, &plugin), calvendrioAaxNotStarted);
    EXPECT_EQ (plugin, nullptr);
    EXPECT_EQ (entry.shutdown (nullptr), calvendrioAaxNotStarted);
    EXPECT_EQ (entry.canUnloadNow (nullptr), calvendrioAaxOk);

    ASSERT_EQ (entry.startup (nullptr), calvendrioAaxOk);
    // Between startup and shutdown the library reports that it is in use; before and after, it may
    // be unloaded.
    EXPECT_EQ (entry.canUnloadNow (nullptr), calvendrioAaxStillInUse);
    ASSERT_EQ (entry.shutdown (nullptr), calvendrioAaxOk);

    EXPECT_EQ (entry.canUnloadNow (nullptr), calvendrioAaxOk);
    const CalvendrioAaxComponent* component = nullptr;
    EXPECT_EQ (entry.registerComponent (nullptr, 0, &component), calvendrioAaxNotStarted);
}

TEST_F (AaxStandIn, AnswersItsInterfaceVersionAndHasNoClassFactory)
{
    uint64_t version = 0;
    // Answered without a startup call, unlike the plug-in and component descriptions.
    EXPECT_EQ (entry.getSdkVersion (&version), calvendrioAaxOk);
    EXPECT_EQ (version, CALVENDRIO_AAX_INTERFACE_VERSION);
    EXPECT_EQ (entry.getSdkVersion (nullptr), calvendrioAaxBadArgument);

    // Starts non-null so that the null found afterwards must have been written by the call.
    void* factory = this;
    EXPECT_EQ (entry.getClassFactory (nullptr, nullptr, nullptr, &factory), calvendrioAaxNoSuchClass);
    EXPECT_EQ (factory, nullptr);
}

TEST_F (AaxStandIn, DescribesThePluginIdentity)
{
    ASSERT_EQ (entry.startup (nullptr), calvendrioAaxOk);
    const CalvendrioAaxPlugin* plugin = nullptr;
    ASSERT_EQ (entry.registerPlugin (nullptr, &plugin), calvendrioAaxOk);
    ASSERT_NE (plugin, nullptr);

    EXPECT_STREQ (plugin->effectId, "com.example.velderwerk.Calvendrio2");
    EXPECT_STREQ (plugin->manufacturerName, "Velderwerk, Inc.");
    // ASSERT stops the test here on a wrong count, before the names are indexed.
    ASSERT_EQ (plugin->numPackageNames, 2u);
    EXPECT_STREQ (plugin->packageNames[0], "Calvendrio 2") << "the description";
    EXPECT_STREQ (plugin->packageNames[1], "Calvendrio 2") << "the name";
    ASSERT_GE (plugin->numEffectNames, 1u);
    EXPECT_STREQ (plugin->effectNames[0], "Calvendrio 2");
    EXPECT_EQ (plugin->packageVersion, 0x20102u);
    EXPECT_EQ (plugin->category, 0x10u) << "the delay category";

    // Checked while started, so the refusal is for the null argument and not for a missing
    // startup.
    EXPECT_EQ (entry.registerPlugin (nullptr, nullptr), calvendrioAaxBadArgument);
    EXPECT_EQ (entry.shutdown (nullptr), calvendrioAaxOk);
}

TEST_F (AaxStandIn, DescribesOneComponentPerAcceptedLayout)
{
    ASSERT_EQ (entry.startup (nullptr), calvendrioAaxOk);
    const CalvendrioAaxPlugin* plugin = nullptr;
    ASSERT_EQ (entry.registerPlugin (nullptr, &plugin), calvendrioAaxOk);
    // Must be an ASSERT: the loop below uses the plug-in's count to index expectedComponents, and
    // a larger count would read past its end.
    ASSERT_EQ (plugin->numComponents, std::size (expectedComponents))
        << "mono/mono, mono/stereo and stereo/stereo only; stereo/mono is refused";

    std::set<uint32_t> typeIds;

    for (uint32_t i = 0; i < plugin->numComponents; ++i)
    {
        const auto& expected = expectedComponents[i];
        SCOPED_TRACE (std::string (expected.input) + " to " + expected.output);

        const CalvendrioAaxComponent* component = nullptr;
        ASSERT_EQ (entry.registerComponent (nullptr, i, &component), calvendrioAaxOk);
        ASSERT_NE (component, nullptr);

        EXPECT_STREQ (component->inputLayout, expected.input);
        EXPECT_STREQ (component->outputLayout, expected.output);
        EXPECT_EQ (component->inputChannels, expected.inputChannels);
        EXPECT_EQ (component->outputChannels, expected.outputChannels);
        EXPECT_EQ (component->manufacturerId, fourCharCode ("Vlwk"));
        EXPECT_EQ (component->productId, fourCharCode ("Cvd2"));
        // The addition raises only the last two letters, without a carry: for mono to stereo,
        // 0x6a636161 + 0x0102 = 0x6a636263, which reads "jccb" with its final letter one further,
        // "jcbc".
        EXPECT_EQ (component->typeIdNative, fourCharCode ("jcaa") + expected.formatIndices);
        EXPECT_EQ (component->typeIdAudioSuite, fourCharCode ("jyaa") + expected.formatIndices);
        EXPECT_EQ (component->canBypass, 1);

        typeIds.insert (component->typeIdNative);
        typeIds.insert (component->typeIdAudioSuite);
    }

    // The set drops duplicates, so three components with two IDs each must leave six entries; a
    // shared ID would leave fewer.
    EXPECT_EQ (typeIds.size(), 2 * std::size (expectedComponents)) << "every type ID is distinct";

    const CalvendrioAaxComponent* pastTheEnd = nullptr;
    // Indices start at 0, so the count itself is the first one past the end: 3 when there are
    // three components.
    EXPECT_EQ (entry.registerComponent (nullptr, plugin->numComponents, &pastTheEnd),
               calvendrioAaxNoSuchComponent);
    EXPECT_EQ (pastTheEnd, nullptr);
    EXPECT_EQ (entry.shutdown (nullptr), calvendrioAaxOk);
}
