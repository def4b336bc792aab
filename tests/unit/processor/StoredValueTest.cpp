/*
 * Checks that stored text and doubles of every listed kind end up as a float from 0 to 1, whatever
 * the input. Readable numbers are held at the nearer end of the range, while NaN and text without
 * a number give 0.
 */
#include "presets/StoredValue.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (StoredValue, ReadsAnyDecimalTextIntoTheUnitRange)
{
    struct Case
    {
        const char* text;
        float expected;
        const char* why;
    };
    // Expected values are compared exactly, so both long spellings of 0.968 must round to the same
    // float. In the last row the exponent is just -1 despite its twenty digits, giving 0.5.
    const Case cases[] = {
        { "0.5", 0.5f, "plain" },
        { "0.96799999475479125977", 0.968f, "twenty digits, as 2.0.0 wrote" },
        { "0.9679999947547913", 0.968f, "sixteen digits, as JUCE 7 writes" },
        { "1", 1.0f, "whole" },
        { "1.0", 1.0f, "whole with a point" },
        { "  0.25", 0.25f, "leading blanks" },
        { "+0.25", 0.25f, "plus sign" },
        { "2.5e-1", 0.25f, "exponent" },
        { "0.25xyz", 0.25f, "trailing text" },
        { "", 0.0f, "empty" },
        { "loud", 0.0f, "no number" },
        { "seven", 0.0f, "an 'e' that is no exponent" },
        { "nan", 0.0f, "NaN reads 0" },
        { "inf", 1.0f, "infinity is held at 1" },
        { "-3", 0.0f, "below the range" },
        { "7.5", 1.0f, "above the range" },
        { "1e39", 1.0f, "beyond float's range" },
        { "1e2325844760", 1.0f, "an exponent that overflows an int" },
        { "-1e2325844760", 0.0f, "the same, negative" },
        { "1e-2325844760", 0.0f, "an exponent that underflows" },
        { "0e99999999999", 0.0f, "zero times anything" },
        { "5e-00000000000000000001", 0.5f, "leading zeros of an exponent do not count" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (StoredValue::readNormalised (c.text), c.expected) << c.text << ": " << c.why;
}

// C++ leaves converting a double beyond float's range undefined, hence the 1.0e300 cases. The last
// value is 0.3f widened to double, which must narrow back to the same float.
TEST (StoredValue, NarrowingIsDefinedForEveryDouble)
{
    EXPECT_EQ (StoredValue::toNormalised (std::nan ("")), 0.0f);
    EXPECT_EQ (StoredValue::toNormalised (1.0e300), 1.0f);
    EXPECT_EQ (StoredValue::toNormalised (-1.0e300), 0.0f);
    EXPECT_EQ (StoredValue::toNormalised (0.30000001192092896), 0.3f);
}
