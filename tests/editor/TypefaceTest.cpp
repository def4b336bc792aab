/*
 * Checks that the two embedded typefaces hold the expected glyphs, and that the look-and-feel
 * answers differing font requests with the medium one. readStream parses a committed file so its
 * fields can be compared with the typeface object the plug-in creates. drawText renders one fixed
 * line, which lets tests compare faces by their pixels, as summed alpha or as whole images.
 * anyFonts supplies the varied requests that must all end in the same face.
 */
#include "PixelProbe.h"

#include "editor/CustomLookAndFeel.h"
#include "editor/EmbeddedTypefaces.h"
#include "editor/SharedLookAndFeel.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// A committed typeface stream, read field by field the way juce::CustomTypeface
// reads it: a stream that merely loads is not enough, because JUCE quietly
// fills missing glyphs from a system fallback font.
struct StreamContents
{
    juce::String family;
    // Both start true, the opposite of what the test expects, so a file that fails to open cannot
    // pass on its defaults.
    bool isBold = true, isItalic = true;
    float ascent = 0.0f;
    int defaultCharacter = 0;
    std::map<int, bool> hasInk; // character -> its outline is not empty
    std::map<int, float> advance;
    bool readToTheEnd = false;
};

// Returns the defaults when the file does not open. The stream has no field markers, so the order
// and width of every read matter: one wrong read shifts all that follow.
StreamContents readStream (const juce::String& fileName)
{
    StreamContents contents;
    juce::FileInputStream file (juce::File (CALVENDRIO_RESOURCE_DIR).getChildFile ("typefaces/" + fileName));

    if (!file.openedOk())
        return contents;

    juce::GZIPDecompressorInputStream in (file);
    contents.family = in.readString();
    contents.isBold = in.readBool();
    contents.isItalic = in.readBool();
    contents.ascent = in.readFloat();
    // readShort is signed; the cast keeps codes from 0x8000 up positive, so 0xffff gives 65535 and
    // not -1.
    contents.defaultCharacter = (juce::uint16) in.readShort();

    // The exhaustion check ends the loop early when the count promises more glyphs than the data
    // holds.
    for (auto remaining = in.readInt(); remaining > 0 && !in.isExhausted(); --remaining)
    {
        const int character = (juce::uint16) in.readShort();
        contents.advance[character] = in.readFloat();
        juce::Path outline;
        outline.loadPathFromStream (in);
        contents.hasInk[character] = !outline.isEmpty();
    }

    // Kerning pairs, two characters and an amount each, are read only to move past them.
    for (auto pairs = in.readInt(); pairs > 0 && !in.isExhausted(); --pairs)
    {
        in.readShort();
        in.readShort();
        in.readFloat();
    }

    juce::MemoryBlock rest;
    // Bytes left over here mean that the layout read above does not match the stream.
    contents.readToTheEnd = in.readIntoMemoryBlock (rest) == 0;
    return contents;
}

juce::Image drawText (const juce::Font& font)
{
    // Cleared to transparent, so any alpha in the result comes from the text.
    juce::Image image (juce::Image::ARGB, 400, 40, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.setFont (font);
    g.drawSingleLineText ("Calvendrio 2 AVWAY 1/16 -12.0 dB", 4, 30);
    return image;
}

std::vector<juce::Font> anyFonts()
{
    return {
        juce::Font (24.0f),
        juce::Font (24.0f, juce::Font::bold),
        juce::Font ("DejaVu Serif", 24.0f, juce::Font::italic),
        juce::Font (juce::Font::getDefaultMonospacedFontName(), 24.0f, juce::Font::plain),
        juce::Font ("No Such Family", "Black Condensed", 24.0f),
        juce::Font ("Roboto Condensed Bold", 24.0f, juce::Font::bold | juce::Font::underlined),
    };
}
} // namespace

TEST (EmbeddedTypefaces, StreamsHoldTheCondensedFaces)
{
    const struct
    {
        const char* file;
        juce::Typeface::Ptr embedded;
        const char* family;
    } faces[] = {
        { "CondensedHeavy.typeface", EmbeddedTypefaces::createHeavy(), "Roboto Condensed Bold" },
        { "CondensedMedium.typeface", EmbeddedTypefaces::createMedium(), "Roboto Condensed Medium" },
    };

    for (const auto& face : faces)
    {
        SCOPED_TRACE (face.file);
        const auto stream = readStream (face.file);
        EXPECT_TRUE (stream.readToTheEnd);
        EXPECT_EQ (stream.family, face.family);
        EXPECT_FALSE (stream.isBold);
        EXPECT_FALSE (stream.isItalic);
        EXPECT_EQ (stream.defaultCharacter, (int) ' ');
        EXPECT_NEAR (stream.ascent, 0.79f, 0.01f);

        // Glyphs only in 1..255, and every printable character of ASCII and Latin-1 inked.
        ASSERT_FALSE (stream.hasInk.empty());
        // The map is sorted by character, so its first and last keys are the lowest and highest
        // codes.
        EXPECT_GE (stream.hasInk.begin()->first, 1);
        EXPECT_LE (stream.hasInk.rbegin()->first, 255);

        for (int c = 0x21; c <= 0xff; ++c)
        {
            // Leaves out the controls 0x7f to 0x9f, the no-break space 0xa0 and the soft hyphen
            // 0xad: 0x41 is checked, 0x85 is not.
            if (c < 0x7f || (c > 0xa0 && c != 0xad))
            {
                // count goes first because at would throw for a missing character and end the test
                // before the others are reported.
                EXPECT_TRUE (stream.hasInk.count (c) == 1 && stream.hasInk.at (c)) << "U+" << std::hex << c;
            }
        }

        for (int c = 0x7f; c < 0xa0; ++c)
            EXPECT_EQ (stream.hasInk.count (c), 0u) << "U+" << std::hex << c;

        // The space has no ink to check, but without an advance words would run together.
        EXPECT_GT (stream.advance.at (' '), 0.0f);

        // The plug-in embeds these very streams.
        EXPECT_EQ (face.embedded->getName(), stream.family);
        // A one-letter string has no kerning pair, so its width is the bare advance and can be
        // compared exactly.
        EXPECT_EQ (face.embedded->getStringWidth ("W"), stream.advance.at ('W'));
        EXPECT_EQ (face.embedded->getStringWidth ("i"), stream.advance.at ('i'));
    }
}

TEST (EmbeddedTypefaces, HeavyIsBolderThanMedium)
{
    const auto inkOf = [] (juce::Typeface::Ptr face)
    {
        const auto image = drawText (juce::Font (face).withHeight (24.0f));
        double ink = 0.0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ink += image.getPixelAt (x, y).getFloatAlpha();

        return ink;
    };

    // Same text and height, so the weight makes the difference: if the medium face sums to 1000,
    // the heavy one must exceed 1100.
    EXPECT_GT (inkOf (EmbeddedTypefaces::createHeavy()), 1.1 * inkOf (EmbeddedTypefaces::createMedium()));
}

TEST (CustomLookAndFeel, AnswersEveryFontWithItsTypeface)
{
    CustomLookAndFeel lookAndFeel;
    const auto expected = lookAndFeel.getTypefaceForFont (juce::Font());
    ASSERT_NE (expected, nullptr);
    EXPECT_EQ (expected->getName(), "Roboto Condensed Medium");

    // Compares the pointers, so each font must get the very same typeface object, not just one of
    // the same name.
    for (const auto& font : anyFonts())
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (font), expected) << font.toString();
}

TEST (CustomLookAndFeel, AnyFontDrawsWithTheEmbeddedFace)
{
    // Look every font up under JUCE's own default first, so that a stale
    // typeface cache would show.
    for (const auto& font : anyFonts())
        drawText (font.withHeight (20.0f));

    // Drawn before the shared look-and-feel is acquired and from an explicit typeface, so the
    // reference does not depend on the font lookup under test.
    const auto reference = drawText (juce::Font (EmbeddedTypefaces::createMedium()).withHeight (24.0f));
    // Two blank images would also be equal, so the reference must show some ink.
    ASSERT_GT (PixelProbe::maxAlpha (reference), 0);

    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();

    for (const auto& font : anyFonts())
    {
        SCOPED_TRACE (font.toString().toStdString());
        // Rebuilt from name, style and height alone, which drops the underline of the last font;
        // its line would add pixels the reference lacks.
        const juce::Font copy (font.getTypefaceName(), font.getTypefaceStyle(), font.getHeight());
        EXPECT_TRUE (PixelProbe::sameImage (drawText (copy), reference));
    }
}

TEST (CustomLookAndFeel, PopupMenusAreLightWithAnOrangeHighlight)
{
    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
    auto& lf = lookAndFeel.get();

    EXPECT_EQ (lf.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xffd3d3d3u));
    // The top byte is alpha: 0xe6 is 230 of 255, so the highlight is about 90 % opaque.
    EXPECT_EQ (lf.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xe6c35d19u));

    const auto font = lf.getPopupMenuFont();
    EXPECT_EQ (font.getHeight(), 16.0f);
    EXPECT_EQ (font.getStyleFlags(), (int) juce::Font::plain);
    EXPECT_EQ (font.getHorizontalScale(), 1.0f);
    EXPECT_EQ (font.getExtraKerningFactor(), 0.0f);
    EXPECT_EQ (font.getTypefacePtr()->getName(), "Roboto Condensed Medium");

    // Everything else is LookAndFeel_V3's.
    EXPECT_EQ (lf.findColour (juce::TextButton::buttonColourId),
               juce::LookAndFeel_V3().findColour (juce::TextButton::buttonColourId));
}
