// Value, unit and name texts, and reading values back from text. Every text is
// formatted into a scratch buffer of our own with bounded formatting, then
// copied into the caller's buffer within the length the caller gave.

#include "params/ParamMath.h"
#include "params/TempoDivisions.h"
#include "params/vw_paramManager.h"

#include <cstdio>
#include <cstring>

namespace
{
// Large enough for the longest number formatted here: a float near 3.4e38 has 39 digits, plus a
// sign, a point and three decimals.
constexpr int kScratchSize = 64;
constexpr int kNormalizedTextLength = 8;
constexpr int kFormatNormalizedLength = 8;
constexpr int kShortNameBelow = 9; // shorter requests get the short name
constexpr int kShortMsBelow = 5;   // shorter requests get "ms" rather than "msec"
constexpr int kParseWindow = 6;    // characters parseDivision looks at

const char* const kNoteNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

// Up to maxLength characters and the terminator at maxLength - 1: the caller's
// buffer holds maxLength.
void copyValueText (char* buffer, const char* text, int maxLength)
{
    if (buffer == nullptr || maxLength <= 0)
        return;
    const auto length = static_cast<size_t> (maxLength);
    // strncpy fills the rest of the buffer with zeros, so all maxLength bytes are written even for
    // a short text. With a maxLength of 5, " 502" fits whole; with 4 it is cut to " 50".
    std::strncpy (buffer, text, length);
    buffer[length - 1] = '\0';
}

// Up to maxLength characters and the terminator at maxLength: the caller's
// buffer holds maxLength + 1.
void copyTextWithTerminatorAfter (char* buffer, const char* text, int maxLength)
{
    if (buffer == nullptr || maxLength < 0)
        return;
    const auto length = static_cast<size_t> (maxLength);
    std::strncpy (buffer, text, length);
    buffer[length] = '\0';
}

// The numeric text of kinds 3 and 4 (and unsynced 9 and 11): more decimals
// for smaller numbers, so each reads in about four characters.
void formatScaled (char* scratch, int size, float v)
{
    const double value = v;
    // The bands are chosen before rounding, so 0.9996 prints as "1.000" and 9.996 as "10.00".
    // Every negative number takes the three-decimal form, and NaN fails all three comparisons and
    // ends in the last one.
    if (v < 1.0f)
        std::snprintf (scratch, static_cast<size_t> (size), "%3.3f", value);
    else if (v < 10.0f)
        std::snprintf (scratch, static_cast<size_t> (size), "%4.2f", value);
    else if (v < 100.0f)
        std::snprintf (scratch, static_cast<size_t> (size), "%4.1f", value);
    else
        std::snprintf (scratch, static_cast<size_t> (size), "%4.0f", value);
}

void formatWhole (char* scratch, int size, float v)
{
    // The width of 4 pads on the left, so 50 becomes "  50". getCompactValueText exists for
    // callers that want no blanks.
    std::snprintf (scratch, static_cast<size_t> (size), "%4.0f", static_cast<double> (v));
}

void formatDivision (char* scratch, int size, int division)
{
    std::snprintf (scratch, static_cast<size_t> (size), "%s", TempoDivisions::displayName (division));
}

// Note 60 is C3. Negative notes count down by whole octaves (-1 is B-3)
// instead of indexing outside the name table.
void formatNote (char* scratch, int size, float v)
{
    const long long note = ParamMath::truncateToInt (v);
    // 60 / 12 is 5 with remainder 0, and the octave is printed less 2, which gives C3.
    long long octave = note / 12;
    long long degree = note % 12;
    // Integer division truncates towards zero, so -1 gives octave 0 and degree -1. The correction
    // makes that degree 11 and octave -1, printed as B-3.
    if (degree < 0)
    {
        degree += 12;
        octave -= 1;
    }
    std::snprintf (scratch, static_cast<size_t> (size), "%s%lld", kNoteNames[degree], octave - 2);
}
} // namespace

void vw_paramManager::formatInto (const Shape& shape, char* scratch, int size, float v) const noexcept
{
    scratch[0] = '\0';
    const auto divisionOf = TempoDivisions::atPosition;

    switch (shape.kind)
    {
        case ParamKind::toggle:
            // The same threshold as realFromNormalized: exactly 0.5 reads Off.
            std::snprintf (scratch, static_cast<size_t> (size), "%s", v > 0.5f ? "On" : "Off");
            break;
        case ParamKind::plain:
        case ParamKind::logarithmic:
            formatScaled (scratch, size, v);
            break;
        case ParamKind::integer:
            std::snprintf (scratch, static_cast<size_t> (size), "%4d", ParamMath::truncateToInt (v));
            break;
        case ParamKind::tempoDivision:
            // atPosition takes a position in the travel, not an index, so the held division is
            // first turned back into one: 7 becomes 7/15, about 0.467.
            formatDivision (scratch, size, divisionOf (normalizedFromReal (shape, v)));
            break;
        case ParamKind::timeOrDivision:
            // Here the real value already is the division index, so it needs only clamping and no
            // trip through a position.
            if (shape.synced)
                formatDivision (scratch, size, TempoDivisions::clampIndex (v));
            else
                formatWhole (scratch, size, v);
            break;
        case ParamKind::rateOrDivision:
        case ParamKind::normalisedRateOrDivision:
            // Both rate kinds run backwards when synced. For kind 9 the normalised value of
            // division 5 is 1 - 5/15, and subtracting it from 1 again gives 5/15. Kind 11 holds
            // the position itself, so the subtraction does the reversing, as in processFromReal.
            if (shape.synced)
                formatDivision (scratch, size, divisionOf (1.0f - normalizedFromReal (shape, v)));
            else
                formatScaled (scratch, size, v);
            break;
        case ParamKind::linearTimeOrDivision:
            // The real value of this kind is the position in [0, 1], so the unsynced text has to
            // scale it first: 0.25 in a range of 0 to 1000 reads 250.
            if (shape.synced)
                formatDivision (scratch, size, divisionOf (normalizedFromReal (shape, v)));
            else
                formatWhole (scratch, size, shape.lo + (shape.hi - shape.lo) * v);
            break;
        case ParamKind::noteNumber:
            formatNote (scratch, size, v);
            break;
        default: // percent, decibels and unknown kinds
            formatWhole (scratch, size, v);
            break;
    }
}

void vw_paramManager::formatValue (int index, char* buffer, float realValue, int maxLength) const
{
    if (buffer == nullptr || maxLength <= 0)
        return;
    char scratch[kScratchSize] = {};
    // An undefined slot leaves the scratch empty, so the caller still gets a terminated "".
    if (const Slot* slot = slotAt (index))
        formatInto (shapeOf (*slot), scratch, kScratchSize, realValue);
    copyValueText (buffer, scratch, maxLength);
}

void vw_paramManager::getValueText (int index, char* buffer, int maxLength) const
{
    formatValue (index, buffer, getRealValue (index), maxLength);
}

void vw_paramManager::formatNormalizedValue (int index, char* buffer, float normalizedValue) const
{
    // The conversion uses the slot's current sync flag, so the same position reads as a time or as
    // a division depending on it.
    formatValue (index, buffer, toRealValue (index, normalizedValue), kFormatNormalizedLength);
}

void vw_paramManager::getUnitText (int index, char* buffer, int maxLength) const
{
    const Slot* slot = slotAt (index);
    const char* unit = "";
    // A synced parameter shows its division alone.
    if (slot != nullptr && !shapeOf (*slot).synced)
    {
        switch (ParamKind::rulesOf (slot->kind.load (std::memory_order_relaxed)).unit)
        {
            case ParamKind::Unit::stored:
                unit = slot->unit;
                break;
            case ParamKind::Unit::milliseconds:
                unit = maxLength < kShortMsBelow ? "ms" : "msec";
                break;
            case ParamKind::Unit::hertz:
                unit = "Hz";
                break;
        }
    }
    copyTextWithTerminatorAfter (buffer, unit, maxLength);
}

void vw_paramManager::getNameText (int index, char* buffer, int maxLength) const
{
    const Slot* slot = slotAt (index);
    const char* name =
        slot == nullptr ? "" : (maxLength < kShortNameBelow ? slot->shortName : slot->longName);
    copyTextWithTerminatorAfter (buffer, name, maxLength);
}

void vw_paramManager::getNormalizedText (int index, char* buffer) const
{
    if (buffer == nullptr)
        return;
    char scratch[kScratchSize] = {};
    // A stored value lies in [0, 1], so "%f" gives exactly eight characters: 0.5 becomes
    // "0.500000".
    std::snprintf (scratch, sizeof (scratch), "%f", static_cast<double> (getNormalizedValue (index)));
    copyTextWithTerminatorAfter (buffer, scratch, kNormalizedTextLength);
}

void vw_paramManager::getCompactValueText (int index, char* buffer, int maxLength) const
{
    if (buffer == nullptr || maxLength < 0)
        return;

    // The value text of up to maxLength characters, then without its blanks.
    char scratch[kScratchSize] = {};
    // getValueText keeps the last byte of its length for the terminator, so one more is requested
    // to get maxLength characters. Testing against the scratch size first also keeps maxLength + 1
    // from overflowing at INT_MAX.
    const int scratchLength = maxLength < kScratchSize - 1 ? maxLength + 1 : kScratchSize;
    getValueText (index, scratch, scratchLength);

    int written = 0;
    // Blanks go after the cut, so they use up part of maxLength: " 502" at a maxLength of 3 is
    // first cut to " 50" and then gives "50".
    for (const char* c = scratch; *c != '\0' && written < maxLength; ++c)
        if (*c != ' ')
            buffer[written++] = *c;
    buffer[written] = '\0';
}

void vw_paramManager::formatMilliseconds (char* buffer, float milliseconds, int maxLength) const
{
    if (buffer == nullptr || maxLength < 0)
        return;
    char scratch[kScratchSize] = {};
    // The unit is chosen before rounding, so 999.7 stays in milliseconds and prints as "1000". NaN
    // takes the millisecond branch too.
    if (milliseconds >= 1000.0f)
        std::snprintf (scratch, sizeof (scratch), "%4.3f", static_cast<double> (milliseconds * 0.001f));
    else
        std::snprintf (scratch, sizeof (scratch), "%3.0f", static_cast<double> (milliseconds));
    copyTextWithTerminatorAfter (buffer, scratch, maxLength);
}

void vw_paramManager::getValueStrings (int index, std::vector<std::string>& strings) const
{
    const Slot* slot = slotAt (index);
    // Returning before the clear leaves the caller's list untouched for other kinds and undefined
    // slots.
    if (slot == nullptr ||
        !ParamKind::rulesOf (slot->kind.load (std::memory_order_relaxed)).listsWholeNumbers)
        return;

    strings.clear();
    // 64-bit counter: a maximum of INT_MAX must not overflow the loop.
    const long long first = ParamMath::truncateToInt (slot->minimum.load (std::memory_order_relaxed));
    const long long last = ParamMath::truncateToInt (slot->maximum.load (std::memory_order_relaxed));
    // Both ends are included, so -2 to 2 gives five texts; a maximum below the minimum gives an
    // empty list.
    for (long long i = first; i <= last; ++i)
    {
        char scratch[kScratchSize] = {};
        std::snprintf (scratch, sizeof (scratch), "%lld", i);
        strings.emplace_back (scratch);
    }
}

bool vw_paramManager::parseValue (int index, const char* text, float& value) const
{
    const Slot* slot = slotAt (index);
    if (slot == nullptr)
        return false;

    const Shape shape = shapeOf (*slot);
    const ParamKind::Rules& rules = ParamKind::rulesOf (shape.kind);
    bool read = false;
    int division = 0;

    switch (shape.synced ? rules.syncedText : rules.text)
    {
        case ParamKind::Text::nothing:
            break;
        case ParamKind::Text::number:
            // At most ten characters are read after leading white space and the rest is ignored,
            // so "250 ms" reads as 250. When no number is found, sscanf leaves the value as it
            // was.
            read = text != nullptr && std::sscanf (text, "%10f", &value) == 1;
            break;
        case ParamKind::Text::division:
            read = parseDivision (text, division);
            if (read)
                value = static_cast<float> (division);
            break;
        case ParamKind::Text::reversedDivision:
            read = parseDivision (text, division);
            // With fifteen names, "1/8" is division 5 and is stored as 14 - 5 = 9.
            if (read)
                value = static_cast<float> (TempoDivisions::kCompactCount - 1 - division);
            break;
    }

    const Range range = heldRange (shape);
    // This runs after a failed read as well, so the caller must pass an initialised value. Text
    // reading 5000 for a maximum of 1000 gives 1000 and still returns true.
    value = ParamMath::clampToRange (value, range.lo, range.hi);
    return read;
}

bool vw_paramManager::parseDivision (const char* text, int& division) const
{
    if (text == nullptr)
        return false;

    // The extra zeroed byte keeps the name terminated even when all six characters are kept.
    char name[kParseWindow + 1] = {};
    int length = 0;
    // Blanks count towards the six characters although they are not copied: "1/16 T" just fits and
    // becomes "1/16T".
    for (int i = 0; i < kParseWindow && text[i] != '\0'; ++i)
        if (text[i] != ' ')
            name[length++] = text[i];

    for (int i = 0; i < TempoDivisions::kCompactCount; ++i)
    {
        // The whole name must match, case included, so "1/8T" is not taken for "1/8".
        if (std::strcmp (name, TempoDivisions::compactName (i)) == 0)
        {
            division = i;
            return true;
        }
    }
    return false;
}
