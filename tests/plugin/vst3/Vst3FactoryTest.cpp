// Reads the VST3 factory straight from the built module, as a host's scanner
// does, and checks the vendor information and the two classes.
#include "Vst3FactoryProbe.h"

#include <gtest/gtest.h>

using calvendrio_test::probeVst3Factory;

TEST (Vst3Factory, DeclaresTheVendorAndTwoClassesNamedAfterThePlugin)
{
    const auto info = probeVst3Factory (CALVENDRIO_VST3_MODULE_PATH);
    ASSERT_TRUE (info.loaded) << info.error;

    EXPECT_EQ (info.vendor, "Velderwerk, Inc.");
    EXPECT_EQ (info.url, "https://velderwerk.example.com");
    EXPECT_EQ (info.email, "support@velderwerk.example.com");

    struct ExpectedClass
    {
        const char* category;
        const char* classId; // JUCE's VST2-compatible ID: 'VST' or 'VSE', "Cvd2", the name in lower case
    };
    const ExpectedClass expected[] = {
        { "Audio Module Class", "5653544376643263616C76656E647269" },
        { "Component Controller Class", "5653454376643263616C76656E647269" },
    };

    ASSERT_EQ (info.classes.size(), std::size (expected));

    for (size_t i = 0; i < info.classes.size(); ++i)
    {
        const auto& found = info.classes[i];
        SCOPED_TRACE (expected[i].category);
        EXPECT_EQ (found.category, expected[i].category);
        EXPECT_EQ (found.classId, expected[i].classId);
        EXPECT_EQ (found.name, "Calvendrio 2");
        EXPECT_EQ (found.subCategories, "Fx|Delay");
        EXPECT_EQ (found.vendor, "Velderwerk, Inc.");
        EXPECT_EQ (found.version, "2.1.2");
        EXPECT_EQ (found.classFlags, 0u);
    }
}

TEST (Vst3Factory, PublishesOneProgramNamedDefault)
{
    const auto info = probeVst3Factory (CALVENDRIO_VST3_MODULE_PATH);
    ASSERT_TRUE (info.loaded) << info.error;

    // The wrapper publishes a program list for a single program, and a program
    // without a name fails Steinberg's conformance test.
    EXPECT_EQ (info.programListCount, 1);
    ASSERT_EQ (info.programNames.size(), 1u);
    EXPECT_EQ (info.programNames[0], "Default");
}
