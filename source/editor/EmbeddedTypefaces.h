#pragma once

#include <juce_graphics/juce_graphics.h>

// The two typefaces compiled into the plug-in (Roboto Condensed, converted by
// tools/make-typeface). Each call builds a fresh typeface from its stream; all
// text of the interface is drawn in one of them.
namespace EmbeddedTypefaces
{
// Heavy condensed face, for the maker's name.
juce::Typeface::Ptr createHeavy();

// Medium condensed face, for every other text.
juce::Typeface::Ptr createMedium();
} // namespace EmbeddedTypefaces
