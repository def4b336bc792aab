/*
 * Turns stored text into a parameter value in two steps: the text becomes a double, with oversized
 * exponents settled here, and the double is then clamped and narrowed to float.
 */
#include "presets/StoredValue.h"

#include <cmath>
#include <limits>

namespace StoredValue
{
double readDecimal (const juce::String& text)
{
    const auto number = text.trimStart();
    const auto exponentAt = number.indexOfAnyOf ("eE");

    if (exponentAt > 0)
    {
        auto exponent = number.substring (exponentAt + 1);
        const auto isNegativeExponent = exponent.startsWithChar ('-');
        if (isNegativeExponent || exponent.startsWithChar ('+'))
            exponent = exponent.substring (1);

        // Leading zeros do not count towards the limit: "1e-00005" leaves "5" and is read
        // normally, while "1e-12345" leaves five digits and returns 0.
        const auto significantDigits =
            exponent.initialSectionContainingOnly ("0123456789").trimCharactersAtStart ("0");

        if (significantDigits.length() > kMaxExponentDigits)
        {
            const auto mantissa = number.substring (0, exponentAt);
            // A zero mantissa stays 0 under any exponent. "-2e99999" gives minus infinity, which
            // toNormalised then clamps to 0.
            if (isNegativeExponent || !mantissa.containsAnyOf ("123456789"))
                return 0.0;

            const auto infinity = std::numeric_limits<double>::infinity();
            return mantissa.startsWithChar ('-') ? -infinity : infinity;
        }
    }

    return number.getDoubleValue();
}

float toNormalised (double value) noexcept
{
    if (std::isnan (value))
        return 0.0f;

    return static_cast<float> (juce::jlimit (0.0, 1.0, value));
}

float readNormalised (const juce::String& text)
{
    return toNormalised (readDecimal (text));
}
} // namespace StoredValue
