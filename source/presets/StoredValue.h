#pragma once

#include <juce_core/juce_core.h>

// Reading the normalised values that preset documents and state chunks store as
// text. Earlier versions wrote up to 20 significant digits ("0.96799999475479125977"),
// this one writes fewer, a hand edit may write anything: every decimal text is
// read, and whatever is read ends up inside [0, 1].
namespace StoredValue
{
// Exponents with more digits than this are taken as "very large" or "very
// small" without handing them to JUCE's reader, which collects the exponent in
// an int that such a text overflows (undefined behaviour). No real value comes
// near: a normalised value's exponent has one or two digits.
constexpr int kMaxExponentDigits = 4;

// The text read as JUCE's getDoubleValue reads it (leading blanks, a sign, any
// trailing text ignored; no number at all reads 0).
double readDecimal (const juce::String& text);

// NaN reads 0; everything else is held inside [0, 1]. Narrowing a double to
// float is only defined inside float's range, hence the clamp first.
float toNormalised (double value) noexcept;

float readNormalised (const juce::String& text);
} // namespace StoredValue
