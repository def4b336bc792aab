// make-typeface: turns a font file into a juce::CustomTypeface stream, the form
// in which the plug-in embeds its two typefaces.
//
//     make-typeface <font file> <output stream> [family name]
//
// The stream holds the glyphs of the characters 1 to 255 that the font really
// has (nothing is borrowed from a fallback font), their kerning pairs, the
// font's ascent, default character space and neither the bold nor the italic
// flag. The family name defaults to the font's family and style, e.g.
// "Roboto Condensed Bold".

#include <juce_graphics/juce_graphics.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <iostream>
#include <vector>

namespace
{
constexpr juce::juce_wchar kFirstCharacter = 1;
constexpr juce::juce_wchar kLastCharacter = 255;
constexpr juce::juce_wchar kDefaultCharacter = ' ';

int fail (const juce::String& message)
{
    std::cerr << "make-typeface: " << message << std::endl;
    return 1;
}

// The characters of 1..255 that the font maps to a real glyph. JUCE's FreeType
// typeface would hand out the font's "missing glyph" box for the others.
struct FontFile
{
    std::vector<juce::juce_wchar> characters;
    juce::String familyAndStyle;
    bool valid = false;
};

FontFile inspect (const juce::MemoryBlock& data)
{
    FontFile result;
    FT_Library library = nullptr;

    if (FT_Init_FreeType (&library) != 0)
        return result;

    FT_Face face = nullptr;

    if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data.getData()), (FT_Long) data.getSize(),
                            0, &face) == 0)
    {
        result.valid = true;
        result.familyAndStyle = juce::String (face->family_name) + " " + juce::String (face->style_name);

        for (auto c = kFirstCharacter; c <= kLastCharacter; ++c)
            if (FT_Get_Char_Index (face, (FT_ULong) c) != 0)
                result.characters.push_back (c);

        FT_Done_Face (face);
    }

    FT_Done_FreeType (library);
    return result;
}

float advanceOf (juce::Typeface& typeface, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (text, glyphs, offsets);
    return offsets.size() > 1 ? offsets[1] : 0.0f;
}

void copyGlyphs (juce::Typeface& source, juce::CustomTypeface& target,
                 const std::vector<juce::juce_wchar>& characters, int& numKerningPairs)
{
    std::vector<float> widths;

    for (auto c : characters)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        source.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);

        juce::Path outline;
        source.getOutlineForGlyph (glyphs.getFirst(), outline);
        widths.push_back (offsets[1]);
        target.addGlyph (c, outline, offsets[1]);
    }

    // Every ordered pair, so that "AV" and "VA" both keep their kerning.
    numKerningPairs = 0;

    for (size_t first = 0; first < characters.size(); ++first)
    {
        for (auto second : characters)
        {
            auto pair = juce::String::charToString (characters[first]) + juce::String::charToString (second);
            auto extra = advanceOf (source, pair) - widths[first];

            if (extra != 0.0f)
            {
                target.addKerningPair (characters[first], second, extra);
                ++numKerningPairs;
            }
        }
    }
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    if (argc < 3 || argc > 4)
        return fail ("usage: make-typeface <font file> <output stream> [family name]");

    auto fontFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    auto outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);

    juce::MemoryBlock fontData;

    if (!fontFile.loadFileAsData (fontData) || fontData.isEmpty())
        return fail ("cannot read " + fontFile.getFullPathName());

    auto font = inspect (fontData);

    if (!font.valid)
        return fail (fontFile.getFullPathName() + " is not a font FreeType can read");

    auto source = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());

    if (source == nullptr || source->getName().isEmpty())
        return fail ("JUCE cannot load " + fontFile.getFullPathName());

    auto family = argc == 4 ? juce::String (argv[3]) : font.familyAndStyle;

    juce::CustomTypeface typeface;
    typeface.setCharacteristics (family, source->getAscent(), false, false, kDefaultCharacter);

    int numKerningPairs = 0;
    copyGlyphs (*source, typeface, font.characters, numKerningPairs);

    juce::MemoryOutputStream stream;

    if (!typeface.writeToStream (stream))
        return fail ("cannot serialise the typeface");

    // Read it back before replacing anything, so a broken stream never lands.
    juce::MemoryInputStream check (stream.getData(), stream.getDataSize(), false);
    juce::CustomTypeface reloaded (check);
    const auto sample = juce::String ("Calvendrio 2 AVWAY 1/16 -12.0 dB");

    if (reloaded.getName() != family ||
        std::abs (reloaded.getStringWidth (sample) - typeface.getStringWidth (sample)) > 1.0e-5f)
        return fail ("the stream does not read back as written");

    if (!outputFile.getParentDirectory().createDirectory() ||
        !outputFile.replaceWithData (stream.getData(), stream.getDataSize()))
        return fail ("cannot write " + outputFile.getFullPathName());

    std::cout << outputFile.getFileName() << ": \"" << family << "\", " << font.characters.size()
              << " glyphs, " << numKerningPairs << " kerning pairs, ascent " << source->getAscent() << ", "
              << stream.getDataSize() << " bytes" << std::endl;
    return 0;
}
