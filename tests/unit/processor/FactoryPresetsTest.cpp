/*
 * Checks the nine embedded factory presets against a bank written out by hand. The first tests
 * look at the raw resources: order, size, byte layout, attribute texts and failed lookups. The
 * later ones go through Calvendrio2AudioProcessor, which names the presets by index and loads them
 * into its parameters. One index ties this together: a position means the same preset in
 * factoryBank, in embeddedResourceNames, in the generated resource list and in the processor.
 */
#include "PresetTestSupport.h"

#include "presets/FactoryPresets.h"
#include "presets/PresetDocument.h"

#include <FactoryPresetData.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace PresetTest;

namespace
{
// One expected preset. The values are kept as text so that the file test can compare the digits as
// written, while the load test converts the same text to floats. There are 17 because these files
// carry no attribute "17", the Width.
struct FactoryPreset
{
    const char* resourceName;
    const char* presetName;
    int size;
    const char* values[17]; // attribute texts "0" to "16", exactly as stored
};

// The factory bank as it shipped with 2.0.0.
const FactoryPreset factoryBank[kNumFactoryPresets] = {
    { "_01__Two_Eighths_vwpreset",
      "01 - Two Eighths",
      437,
      { "0.96799999475479125977", "1", "0", "0.38400000333786010742", "0.74099999666213989258", "0",
        "0.36399999260902404785", "0.48399999737739562988", "0.61199998855590820313", "0.5",
        "0.930233001708984375", "0", "1", "0", "0", "0", "1" } },
    { "_02__Quarter_Pong_vwpreset",
      "02 - Quarter Pong",
      499,
      { "0.95999997854232788086", "0.66799998283386230469", "0.37200000882148742676", "0",
        "0.3970000147819519043", "0.059999998658895492554", "0.55199998617172241211",
        "0.55199998617172241211", "0.74000000953674316406", "0.37999999523162841797", "0.930233001708984375",
        "0", "1", "0", "0", "1", "0" } },
    { "_03__Automagic_Dub_vwpreset",
      "03 - Automagic Dub",
      440,
      { "0.97200000286102294922", "0", "0.80800002813339233398", "0", "0.3970000147819519043", "0",
        "0.55199998617172241211", "0.55199998617172241211", "0.77999997138977050781", "0.5",
        "0.94599997997283935547", "0", "1", "0", "0", "0", "0" } },
    { "_04__Dig_My_Hats_vwpreset",
      "04 - Dig My Hats",
      459,
      { "0.97200000286102294922", "0.77999997138977050781", "0.67199999094009399414", "0",
        "0.3970000147819519043", "0", "0.52399998903274536133", "0.52399998903274536133",
        "0.70800000429153442383", "0.5", "0.94599997997283935547", "0", "1", "0", "0", "0", "0" } },
    { "_05__Intergalatic_Planetary_vwpreset",
      "05 - Intergalatic Planetary",
      534,
      { "0.97200000286102294922", "0.83200001716613769531", "0.60000002384185791016",
        "0.43599998950958251953", "0.51700001955032348633", "0.12399999797344207764",
        "0.0080000003799796104431", "0.0080000003799796104431", "0.80800002813339233398", "0.5",
        "0.94599997997283935547", "0", "0", "0", "0", "0", "0" } },
    { "_06__Dark_And_Long_vwpreset",
      "06 - Dark And Long",
      482,
      { "0.96385544538497924805", "0", "0", "0.28000000119209289551", "0.32100000977516174316",
        "0.068999998271465301514", "0.69400000572204589844", "0.77399998903274536133",
        "0.82999998331069946289", "0.65899997949600219727", "0.93300002813339233398", "0", "1", "0", "0", "1",
        "1" } },
    { "_07__Dope_Dual_Dots_vwpreset",
      "07 - Dope Dual Dots",
      501,
      { "1", "0.29600000381469726563", "0.10400000214576721191", "0.89999997615814208984",
        "0.74099999666213989258", "0.03599999845027923584", "0.51599997282028198242",
        "0.34400001168251037598", "0.51200002431869506836", "0.5", "0.87000000476837158203", "0", "1", "0",
        "0", "1", "1" } },
    { "_08__Two_Oh_One_vwpreset",
      "08 - Two Oh One",
      458,
      { "0.95999997854232788086", "0", "0.24799999594688415527", "0", "0.66500002145767211914",
        "0.26399999856948852539", "0.32800000905990600586", "0.32800000905990600586",
        "0.73199999332427978516", "0.5", "0.9340000152587890625", "1", "1", "0", "0", "0", "0" } },
    { "_09__Slow_Burn_Chorus_vwpreset",
      "09 - Slow Burn Chorus",
      485,
      { "0.95999997854232788086", "0.50800001621246337891", "0.59200000762939453125", "0",
        "0.51300001144409179688", "0.24400000274181365967", "0.012000000104308128357",
        "0.012000000104308128357", "0", "0.47999998927116394043", "0.9340000152587890625", "0", "0", "0", "0",
        "1", "0" } },
};

// Goes from bank index to text by way of the resource name. A failed lookup gives an empty string,
// which then fails the caller's layout checks. The index must lie inside the bank, as the name
// table is read without a range check.
juce::String resourceText (int index)
{
    int size = 0;
    const auto* data = getEmbeddedResource (embeddedResourceNames[index], size);
    return data != nullptr ? juce::String::fromUTF8 (data, size) : juce::String();
}
} // namespace

TEST (FactoryPresets, ResourcesHaveTheirNamesSizesAndATerminatingZero)
{
    for (int index = 0; index < kNumFactoryPresets; ++index)
    {
        const auto& expected = factoryBank[index];
        EXPECT_STREQ (embeddedResourceNames[index], expected.resourceName);
        EXPECT_STREQ (FactoryPresetData::namedResourceList[index], expected.resourceName)
            << "the embedded files are in bank order";

        // Starts at -1 so that a lookup that leaves the size unset can't pass by luck.
        int size = -1;
        const auto* data = getEmbeddedResource (expected.resourceName, size);
        // The checks below read through data, so a null result has to end the test here.
        ASSERT_NE (data, nullptr) << expected.resourceName;
        EXPECT_EQ (size, expected.size) << expected.resourceName;
        EXPECT_EQ (data[size], 0) << "readers may take the resource as zero-terminated text";
        // strlen stops at the first zero, so a match with size also shows that no zero byte stands
        // inside the text.
        EXPECT_EQ (std::strlen (data), (size_t) size) << expected.resourceName;
    }
}

TEST (FactoryPresets, EachFileHoldsTheShippedTextsInTheFileLayout)
{
    for (int index = 0; index < kNumFactoryPresets; ++index)
    {
        const auto& expected = factoryBank[index];
        const auto text = resourceText (index);

        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Clv2PresetFile "
                                      "pluginVersion=\"2.0.0\" presetName=\""))
            << expected.presetName;
        EXPECT_TRUE (text.endsWith ("/>\r\n")) << expected.presetName;
        // Takes out the CRLF pairs first; a carriage return or line feed that is still there stood
        // alone.
        EXPECT_FALSE (text.replace ("\r\n", {}).containsAnyOf ("\r\n")) << "every line ends in CRLF";

        const auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr) << expected.presetName;
        EXPECT_EQ (xml->getTagName(), juce::String ("Clv2PresetFile"));
        // Fatal, because the loop below addresses attributes by position: 2 leading ones plus 17
        // values make 19.
        ASSERT_EQ (xml->getNumAttributes(), 19) << "pluginVersion, presetName and \"0\" to \"16\"";
        EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), juce::String ("2.0.0"));
        EXPECT_EQ (xml->getStringAttribute ("presetName"), juce::String (expected.presetName));
        for (int attribute = 0; attribute < 17; ++attribute)
        {
            EXPECT_EQ (xml->getAttributeName (attribute + 2), juce::String (attribute));
            // Compares texts, not numbers: "1" and "1.0" would load alike but differ here.
            EXPECT_EQ (xml->getAttributeValue (attribute + 2), juce::String (expected.values[attribute]))
                << expected.presetName << ", attribute " << attribute;
        }

        // Laid out again by the writer, the document gives the same bytes.
        EXPECT_EQ (xml->toString (PresetDocument::fileFormat()), text) << expected.presetName;
    }
}

TEST (FactoryPresets, LookupFindsOnlyTheNineNames)
{
    // Mostly near misses of the first entry: without its suffix, in another letter case, in
    // display form with a file extension, and with a trailing blank. The lookup has to match whole
    // names exactly, and must also cope with null and with bytes that are not UTF-8.
    const char* const misses[] = { nullptr,
                                   "",
                                   "_01__Two_Eighths",
                                   "_01__two_eighths_vwpreset",
                                   "01 - Two Eighths.vwpreset",
                                   "_01__Two_Eighths_vwpreset ",
                                   "\xff\xfe" };

    for (const auto* name : misses)
    {
        // The nonzero start shows that a miss sets the size to 0 itself.
        int size = 123;
        EXPECT_EQ (getEmbeddedResource (name, size), nullptr) << (name != nullptr ? name : "null");
        EXPECT_EQ (size, 0);
    }
}

TEST (FactoryPresets, BankListsTheNineNamesInOrder)
{
    Calvendrio2AudioProcessor processor;
    for (int index = 0; index < kNumFactoryPresets; ++index)
        EXPECT_EQ (processor.getFactoryPresetName (index), juce::String (factoryBank[index].presetName));

    // -1 lies just below the bank, 9 just past its last index 8, and 1000 far outside.
    for (int index : { -1, 9, 1000 })
        EXPECT_EQ (processor.getFactoryPresetName (index), juce::String()) << index;
}

TEST (FactoryPresets, LoadingSetsTheStoredValuesAndFullWidth)
{
    for (int index = 0; index < kNumFactoryPresets; ++index)
    {
        const auto& expected = factoryBank[index];
        Calvendrio2AudioProcessor processor;
        // The factory files hold no Width, so it is moved away from 1.0 first. Otherwise the check
        // for full width could pass on a value that loading never touched.
        processor.setParameter (ParamIndex::width, 0.2f);

        ASSERT_TRUE (processor.loadFactoryPreset (index));
        EXPECT_EQ (processor.currentPresetName, juce::String (expected.presetName));
        EXPECT_EQ (processor.getParameter (ParamIndex::width), 1.0f) << expected.presetName;

        // The expected value goes from text to double to float and is compared without tolerance:
        // "0.96799999475479125977" must arrive as the float nearest to 0.968.
        for (int attribute = 0; attribute < 17; ++attribute)
            EXPECT_EQ (processor.getParameter (attribute),
                       (float) juce::String (expected.values[attribute]).getDoubleValue())
                << expected.presetName << ", parameter " << attribute;
    }
}

TEST (FactoryPresets, MixOptionKeepsMixAndStillSetsFullWidth)
{
    for (int index = 0; index < kNumFactoryPresets; ++index)
    {
        Calvendrio2AudioProcessor processor;
        // The stored texts contain no 0.123, so a mix that was overwritten can't go unnoticed; the
        // closest one is 0.12399..., a different float.
        processor.setParameter (ParamIndex::mix, 0.123f);
        processor.setParameter (ParamIndex::width, 0.2f);
        processor.ignoreMixOnPresetLoad = true;

        ASSERT_TRUE (processor.loadFactoryPreset (index));
        EXPECT_EQ (processor.getParameter (ParamIndex::mix), 0.123f) << factoryBank[index].presetName;
        EXPECT_EQ (processor.getParameter (ParamIndex::width), 1.0f) << factoryBank[index].presetName;
    }
}

TEST (FactoryPresets, IndicesOutsideTheBankLoadNothing)
{
    for (int index : { -1, 9, 1000 })
    {
        Calvendrio2AudioProcessor processor;
        processor.currentPresetName = "Unchanged";
        // A refused index must leave both name and values alone. A preset file that fails to load
        // differs in this: it changes the name to an error text.
        const auto before = valuesOf (processor);

        EXPECT_FALSE (processor.loadFactoryPreset (index));
        EXPECT_EQ (processor.currentPresetName, juce::String ("Unchanged"));
        EXPECT_EQ (valuesOf (processor), before);
    }
}
