/*
 * Pins how presets are written and read back: the bytes of a saved file, the one-line clipboard
 * text, the naming rules and the handling of missing or stray values. Presets leave a processor
 * through savePresetFile or getPresetText and return through loadPresetFile or loadPresetText;
 * some tests build the XML themselves instead. Saving names the current preset after the file,
 * whereas making clipboard text leaves the name alone. HostRecorder listens to the parameters, so
 * tests can also see what a host is told while a preset is applied.
 */
#include "PresetTestSupport.h"

#include "presets/PresetDocument.h"

#include <gtest/gtest.h>

#include <limits>

using namespace PresetTest;

namespace
{
// Counts the change messages a host receives and remembers the values it was given.
struct HostRecorder final : juce::AudioProcessorParameter::Listener
{
    explicit HostRecorder (Calvendrio2AudioProcessor& p)
        : processor (p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    // Parameters keep plain pointers to their listeners, so the recorder must sign off before it
    // goes. The processor has to outlive it; the tests declare the processor first, which makes
    // C++ destroy it last.
    ~HostRecorder() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    // Counts by parameter index but stores the values in order of arrival, so an entry in values
    // doesn't tell which parameter sent it. The index must be below 18, the size of changes.
    void parameterValueChanged (int index, float value) override
    {
        ++changes[(size_t) index];
        values.push_back (value);
    }
    void parameterGestureChanged (int, bool) override {}

    Calvendrio2AudioProcessor& processor;
    std::array<int, 18> changes{};
    std::vector<float> values;
};
} // namespace

//==============================================================================
// The file layout, written out by hand: declaration, empty line, attributes in
// order with a break (and 15 spaces) once more than 60 characters of attributes
// stand on a line, CRLF everywhere. JUCE writes whole doubles as "1.0" and "0.0".
TEST (PresetDocument, SavedFileMatchesTheLayoutByteForByte)
{
    // Fatal, because the version is part of the expected bytes: with another one the comparison
    // would fail for a reason that has nothing to do with the layout.
    ASSERT_EQ (PresetDocument::pluginVersion(), juce::String ("2.1.2"))
        << "the text below was written for 2.1.2";

    // The first line shows the wrap rule. With their leading blanks, the attributes up to "1" take
    // 22 + 20 + 8 + 8 = 58 characters, which is not above 60, so "2" still follows and makes 66;
    // the break then comes before "3". The next lines start with 16 blanks: 15 of indent and the
    // one that precedes an attribute.
    const char* const expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<Clv2PresetFile pluginVersion=\"2.1.2\" presetName=\"Golden\" 0=\"0.5\" 1=\"1.0\" 2=\"0.0\"\r\n"
        "                3=\"0.25\" 4=\"0.75\" 5=\"0.125\" 6=\"0.5\" 7=\"0.625\" 8=\"0.375\" 9=\"0.5\"\r\n"
        "                10=\"0.875\" 11=\"0.0\" 12=\"1.0\" 13=\"0.0\" 14=\"0.0\" 15=\"1.0\" 16=\"1.0\"\r\n"
        "                17=\"0.5\"/>\r\n";

    Calvendrio2AudioProcessor processor;
    // These values are exact in binary, so their decimal texts are short and leave no doubt about
    // the last digit.
    setValues (processor, { 0.5f, 1.0f, 0.0f, 0.25f, 0.75f, 0.125f, 0.5f, 0.625f, 0.375f, 0.5f, 0.875f, 0.0f,
                            1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f });

    TemporaryFolder folder;
    const auto file = folder / "Golden.vwpreset";
    ASSERT_TRUE (processor.savePresetFile (file));
    EXPECT_EQ (fileText (file), juce::String (expected));
    EXPECT_EQ (processor.currentPresetName, juce::String ("Golden"));
}

TEST (PresetDocument, WrittenValuesReadBackExactly)
{
    // Values whose digits are easy to get wrong: the smallest and largest
    // floats below 1, subnormals, and values that need all nine digits.
    const Values awkward = { std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             1.0e-30f,
                             1.0e-5f,
                             9.99999975e-6f,
                             0.1f,
                             1.0f / 3.0f,
                             0.96799999475479125977f,
                             0.0080000003799796104431f,
                             0.930233001708984375f,
                             std::nextafter (1.0f, 0.0f),
                             std::nextafter (0.5f, 0.0f),
                             std::nextafter (0.5f, 1.0f),
                             0.7f,
                             0.999f,
                             1.0f,
                             0.0f,
                             0.123456789f };

    // The fixed seed draws the same 200 sets on each run; with the awkward set in front that makes
    // 201 round trips.
    juce::Random random (20240611);
    std::vector<Values> cases{ awkward };
    for (int round = 0; round < 200; ++round)
    {
        Values values{};
        for (auto& value : values)
            value = random.nextFloat();
        values[ParamIndex::mode] = 1.0f; // Dual, so Delay Time 2 is free
        cases.push_back (values);
    }

    TemporaryFolder folder;
    for (const auto& values : cases)
    {
        Calvendrio2AudioProcessor source;
        setValues (source, values);
        // Reads the values back instead of trusting the input, because the processor may adjust
        // what it is given, as with Delay Time 2 outside Dual mode. Such a change must not count
        // against the file format.
        const auto written = valuesOf (source);

        ASSERT_TRUE (source.savePresetFile (folder / "Round Trip.vwpreset"));
        Calvendrio2AudioProcessor fromFile;
        ASSERT_TRUE (fromFile.loadPresetFile (folder / "Round Trip.vwpreset"));

        Calvendrio2AudioProcessor fromText;
        ASSERT_TRUE (fromText.loadPresetText (source.getPresetText()));

        // Compared without tolerance, which would hide a text that loses the last bit of a float.
        for (int index = 0; index < 18; ++index)
        {
            EXPECT_EQ (valuesOf (fromFile)[(size_t) index], written[(size_t) index])
                << "file, index " << index;
            EXPECT_EQ (valuesOf (fromText)[(size_t) index], written[(size_t) index])
                << "text, index " << index;
        }
    }
}

TEST (PresetDocument, SaveNamesThePresetAfterTheFileAndWritesTheAttributesInOrder)
{
    TemporaryFolder folder;
    Calvendrio2AudioProcessor processor;
    const auto file = folder / "My Dub.vwpreset";

    ASSERT_TRUE (processor.savePresetFile (file));
    EXPECT_EQ (processor.currentPresetName, juce::String ("My Dub"));

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), juce::String ("Clv2PresetFile"));
    // 2 leading attributes plus 18 parameters, one more than in the factory files, since Width is
    // written as "17".
    ASSERT_EQ (xml->getNumAttributes(), 20);
    EXPECT_EQ (xml->getAttributeName (0), juce::String ("pluginVersion"));
    EXPECT_EQ (xml->getAttributeValue (0), juce::String ("2.1.2"));
    EXPECT_EQ (xml->getAttributeName (1), juce::String ("presetName"));
    EXPECT_EQ (xml->getAttributeValue (1), juce::String ("My Dub"));
    for (int index = 0; index < 18; ++index)
        EXPECT_EQ (xml->getAttributeName (index + 2), juce::String (index));

    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1)
        << "no temporary file is left behind";
}

TEST (PresetDocument, NameIsTheTextBetweenTheLastSeparatorAndTheLastDot)
{
    struct Case
    {
        const char* path;
        const char* separators;
        const char* name;
    };
    // Any character in separators ends the folder part. In Two.Dots.vwpreset the last dot cuts off
    // the extension and leaves Two.Dots. Where the last dot lies before the last separator, or
    // directly behind it, the rest of the path is taken whole. Passing the separators in lets the
    // Windows paths run on other platforms too.
    const Case cases[] = {
        { "/home/u/presets/My Dub.vwpreset", "/", "My Dub" },
        { "/home/u/presets/No Extension", "/", "No Extension" },
        { "/home/u/pre.sets/No Extension", "/", "No Extension" }, // the dot lies before the separator
        { "/home/u/presets/Two.Dots.vwpreset", "/", "Two.Dots" },
        { "/home/u/presets/.vwpreset", "/", ".vwpreset" }, // nothing between separator and dot
        { "C:\\Users\\u\\Presets\\Dub.vwpreset", "\\/", "Dub" },
        { "C:\\Users\\u\\Pre.sets\\Dub", "\\/", "Dub" },
        { "C:/Users/u/Presets/Forward.vwpreset", "\\/", "Forward" }, // Windows accepts both
        { "C:\\Users/u\\Presets/Mixed.vwpreset", "\\/", "Mixed" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetDocument::nameFromPath (c.path, c.separators), juce::String (c.name)) << c.path;

#if !JUCE_WINDOWS
    // The fault this mends: with a backslash as the only separator the name was
    // the whole path.
    EXPECT_EQ (PresetDocument::nameFromPath ("/home/u/presets/My Dub.vwpreset"), juce::String ("My Dub"));
#endif
}

TEST (PresetDocument, ClipboardTextIsOneLineWithoutDeclarationAndKeepsTheName)
{
    Calvendrio2AudioProcessor processor;
    processor.currentPresetName = "On The Clipboard";

    const auto text = processor.getPresetText();
    // Compares no further than the start of attribute "0", so the test doesn't depend on default
    // values.
    EXPECT_TRUE (
        text.startsWith ("<Clv2PresetFile pluginVersion=\"2.1.2\" presetName=\"On The Clipboard\" 0=\""))
        << text;
    EXPECT_TRUE (text.endsWith ("\"/>")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_EQ (processor.currentPresetName, juce::String ("On The Clipboard"));
}

TEST (PresetDocument, NamesWithMarkupOrBeyondAsciiSurviveFileAndClipboard)
{
    const juce::String names[] = { "Dub \"Live\" & <Loud>", "Tab\tand 'quotes'",
                                   juce::String (
                                       juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x9c\x93 \xe6\x97\xa5")) };
    TemporaryFolder folder;

    for (const auto& name : names)
    {
        Calvendrio2AudioProcessor source;
        source.currentPresetName = name;

        Calvendrio2AudioProcessor fromText;
        ASSERT_TRUE (fromText.loadPresetText (source.getPresetText())) << name;
        EXPECT_EQ (fromText.currentPresetName, name);

        // savePresetFile would replace the name with that of the file, here Named. Filling an
        // element and calling writeFile directly brings the test's own name to disk, even one with
        // characters a file name can't hold.
        juce::XmlElement element ("Clv2PresetFile");
        source.writePresetXml (element);
        const auto file = folder / "Named.vwpreset";
        ASSERT_TRUE (PresetDocument::writeFile (element, file));
        Calvendrio2AudioProcessor fromFile;
        ASSERT_TRUE (fromFile.loadPresetFile (file)) << name;
        EXPECT_EQ (fromFile.currentPresetName, name);
    }
}

//==============================================================================
TEST (PresetDocument, WidthComesFromAttributeSeventeenWhateverTheVersionSays)
{
    struct Case
    {
        const char* what;
        const char* version;
        bool carriesWidth;
        float expectedWidth;
    };
    // What counts is whether attribute "17" is present: version 2.0.0 gives 0.25 with it and 1.0
    // without it.
    const Case cases[] = {
        { "an earlier document has no Width and sounds at full width", "2.0.0", false, 1.0f },
        { "this version's documents keep their Width", "2.1.2", true, 0.25f },
        { "a version text with no digits at its end", "2.1.2-beta", true, 0.25f },
        { "an earlier version text with Width added by hand", "2.0.0", true, 0.25f },
        { "a later version that dropped Width again", "3.0.0", false, 1.0f },
    };

    for (const auto& c : cases)
    {
        Calvendrio2AudioProcessor processor;
        // 0.6 is neither of the expected results, so a Width that loading left alone fails in both
        // kinds of case.
        processor.setParameter (ParamIndex::width, 0.6f);

        juce::XmlElement element ("Clv2PresetFile");
        element.setAttribute ("pluginVersion", c.version);
        element.setAttribute ("presetName", "Width");
        // Stopping at 17 leaves out index 17, the Width.
        for (int index = 0; index < (c.carriesWidth ? 18 : 17); ++index)
            element.setAttribute (juce::String (index), index == ParamIndex::width ? 0.25 : 0.5);

        ASSERT_TRUE (processor.applyPresetXml (element)) << c.what;
        EXPECT_EQ (processor.getParameter (ParamIndex::width), c.expectedWidth) << c.what;
        EXPECT_EQ (processor.getParameter (ParamIndex::feedback), 0.5f) << c.what;
    }
}

TEST (PresetDocument, MixOptionKeepsMixAndChangesEverythingElse)
{
    Calvendrio2AudioProcessor processor;
    processor.setParameter (ParamIndex::mix, 0.9f);
    processor.ignoreMixOnPresetLoad = true;

    ASSERT_TRUE (processor.loadPresetText (presetText ("Kept Mix", uniformAttributes ("0.25"))));
    const auto values = valuesOf (processor);
    for (int index = 0; index < 18; ++index)
        EXPECT_EQ (values[(size_t) index], index == ParamIndex::mix ? 0.9f : 0.25f) << index;

    // The same processor with the option off shows that the mix was kept because of the option and
    // not because of the text.
    processor.ignoreMixOnPresetLoad = false;
    ASSERT_TRUE (processor.loadPresetText (presetText ("Takes Mix", uniformAttributes ("0.25"))));
    EXPECT_EQ (processor.getParameter (ParamIndex::mix), 0.25f);
}

TEST (PresetDocument, ValuesThatAreMissingOrNoNumbersReadAsZeroAndStrayValuesAreHeldInRange)
{
    struct Case
    {
        const char* what;
        const char* text; // nullptr: the attribute is left out
        float expected;
    };
    // Text that gives no number counts as 0, and the rest is held between 0 and 1: -3 becomes 0
    // and 7.5 becomes 1. 1e39 exceeds the largest float, about 3.4e38, and must end at 1 like
    // infinity, while NaN must become 0. The twenty digits have to give the same float as the
    // literal 0.968f.
    const Case cases[] = {
        { "missing attribute", nullptr, 0.0f },
        { "not a number", "loud", 0.0f },
        { "empty", "", 0.0f },
        { "NaN", "nan", 0.0f },
        { "negative", "-3", 0.0f },
        { "above one", "7.5", 1.0f },
        { "beyond float's range", "1e39", 1.0f },
        { "infinity", "inf", 1.0f },
        { "twenty digits, as earlier versions wrote", "0.96799999475479125977", 0.968f },
        { "leading blanks", "   0.25", 0.25f },
        { "exponent form", "2.5e-1", 0.25f },
    };

    for (const auto& c : cases)
    {
        Calvendrio2AudioProcessor processor;
        HostRecorder host (processor);
        // 0.5 is none of the expected results, so a value that loading left in place shows up,
        // even for the missing attribute.
        processor.setParameter (ParamIndex::lfoRate, 0.5f);

        juce::String attributes;
        for (int index = 0; index < 18; ++index)
        {
            // The tested index gets c.text, or no attribute at all for null; the other 17 get 0.5.
            if (index != ParamIndex::lfoRate)
                attributes << index << "=\"0.5\" ";
            else if (c.text != nullptr)
                attributes << index << "=\"" << c.text << "\" ";
        }

        ASSERT_TRUE (processor.loadPresetText (presetText ("Stray", attributes))) << c.what;
        EXPECT_EQ (processor.getParameter (ParamIndex::lfoRate), c.expected) << c.what;
        EXPECT_EQ (processor.getParameter (ParamIndex::feedback), 0.5f) << c.what;

        // A correct final value is not enough: the host must not be told a raw 7.5 on the way
        // there either.
        for (const auto value : host.values)
            EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << c.what << ": the host was told " << value;
    }
}

TEST (PresetDocument, RootNameIsMatchedIgnoringCaseAndAttributeNamesExactly)
{
    Calvendrio2AudioProcessor processor;
    ASSERT_TRUE (
        processor.loadPresetText (presetText ("Lower Case", uniformAttributes ("0.25"), "clv2presetfile")));
    EXPECT_EQ (processor.currentPresetName, juce::String ("Lower Case"));
    EXPECT_EQ (processor.getParameter (ParamIndex::feedback), 0.25f);

    // The capital P makes this a different attribute, so the preset has no name. It still loads,
    // and the empty name replaces Lower Case.
    const juce::String wrongCaseName =
        "<Clv2PresetFile PresetName=\"Shouting\" " + uniformAttributes ("0.75") + "/>";
    ASSERT_TRUE (processor.loadPresetText (wrongCaseName));
    EXPECT_EQ (processor.currentPresetName, juce::String()) << "presetName is matched with its letter case";
    EXPECT_EQ (processor.getParameter (ParamIndex::feedback), 0.75f);
}

TEST (PresetDocument, AppliedPresetTellsTheHostOfEveryValue)
{
    Calvendrio2AudioProcessor processor;
    HostRecorder host (processor);
    // Cleared first, as a flag that was already set would satisfy the check at the end.
    processor.editorNeedsRefresh = false;

    // The text is built with 17 attributes while the loop below covers 18 parameters, so the host
    // must hear of index 17 as well. One notice is the minimum; repeated ones are allowed.
    ASSERT_TRUE (processor.loadPresetText (presetText ("Heard", uniformAttributes ("0.25", 17))));
    for (int index = 0; index < 18; ++index)
        EXPECT_GE (host.changes[(size_t) index], 1) << index;
    EXPECT_TRUE (processor.editorNeedsRefresh.load());
}
