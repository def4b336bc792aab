// Every input the fuzzers ever crashed on, and the seed corpus they start
// from, replayed through the same target functions in every build. A fixed
// fault stays fixed; a saved input that fails names its file.

#include "FuzzTargets.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
struct Target
{
    const char* name; // the folder under corpus/ and regressions/
    std::string (*run) (const std::uint8_t*, std::size_t);
    const char* extraSeedFolder; // seeds kept elsewhere in the tree, or null
};

void PrintTo (const Target& target, std::ostream* stream)
{
    *stream << target.name;
}

const Target kTargets[] = {
    { "state_chunk", fuzztargets::stateChunk, nullptr },
    { "value_text", fuzztargets::valueText, nullptr },
    { "preset_text", fuzztargets::presetText, CALVENDRIO_FACTORY_PRESET_DIR },
    { "preset_file", fuzztargets::presetFile, CALVENDRIO_FACTORY_PRESET_DIR },
};

// The preset targets share one corpus: the same documents arrive as files and
// as clipboard text.
juce::String corpusFolderName (const Target& target)
{
    const juce::String name (target.name);
    return name.startsWith ("preset") ? juce::String ("preset") : name;
}

juce::Array<juce::File> filesIn (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
    files.sort();
    return files;
}

int replay (const Target& target, const juce::File& folder)
{
    int replayed = 0;
    for (const auto& file : filesIn (folder))
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
        const auto finding = target.run (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize());
        EXPECT_EQ (finding, "") << file.getFullPathName();
        ++replayed;
    }
    return replayed;
}

class FuzzRegression : public ::testing::TestWithParam<Target>
{
protected:
    const juce::File dataFolder{ CALVENDRIO_FUZZ_DATA_DIR };
};
} // namespace

TEST_P (FuzzRegression, SeedCorpusIsHandled)
{
    const auto& target = GetParam();
    int replayed =
        replay (target, dataFolder.getChildFile ("corpus").getChildFile (corpusFolderName (target)));
    if (target.extraSeedFolder != nullptr)
        replayed += replay (target, juce::File (target.extraSeedFolder));
    EXPECT_GT (replayed, 0) << "a fuzzer without seeds starts from nothing";
}

TEST_P (FuzzRegression, InputsThatOnceFailedAreHandled)
{
    const auto& target = GetParam();
    replay (target, dataFolder.getChildFile ("regressions").getChildFile (target.name));
}

INSTANTIATE_TEST_SUITE_P (Targets, FuzzRegression, ::testing::ValuesIn (kTargets),
                          [] (const auto& target) { return std::string (target.param.name); });
