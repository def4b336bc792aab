/*
 * Builds each typeface by reading its serialised form from data compiled into the plug-in.
 */
#include "editor/EmbeddedTypefaces.h"

#include "CalvendrioTypefaceData.h"

namespace
{
juce::Typeface::Ptr createFromStream (const char* data, int size)
{
    // Passing false reads the array in place without copying it. The stream can be local because
    // the CustomTypeface constructor reads all it needs before returning.
    juce::MemoryInputStream stream (data, (size_t) size, false);
    return new juce::CustomTypeface (stream);
}
} // namespace

namespace EmbeddedTypefaces
{
juce::Typeface::Ptr createHeavy()
{
    return createFromStream (CalvendrioTypefaceData::CondensedHeavy_typeface,
                             CalvendrioTypefaceData::CondensedHeavy_typefaceSize);
}

juce::Typeface::Ptr createMedium()
{
    return createFromStream (CalvendrioTypefaceData::CondensedMedium_typeface,
                             CalvendrioTypefaceData::CondensedMedium_typefaceSize);
}
} // namespace EmbeddedTypefaces
