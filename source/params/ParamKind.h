#pragma once

#include "params/TaperTable.h"

// The kind number stored with every parameter, and the rules that come with
// it. The numbers are part of the manager's interface (they are what
// defineParam takes), so they never change.
//
// Each kind's rules are one row of kRules: defining, stepping, randomising,
// the unit text and reading values from text look them up there. Only the
// three mappings between normalised, real and process values and the value
// text formatter decide by kind number, each in one switch.
namespace ParamKind
{
enum : int
{
    toggle = 1,                    // off or on
    percent = 2,                   // 0..100, process value is a fraction
    plain = 3,                     // a plain number
    logarithmic = 4,               // frequencies on an exponential taper
    decibels = 5,                  // level in dB, process value is a linear gain
    integer = 6,                   // whole numbers
    tempoDivision = 7,             // a note division only
    timeOrDivision = 8,            // milliseconds, or a note division when synced
    rateOrDivision = 9,            // hertz on a taper, or a note division when synced
    linearTimeOrDivision = 10,     // linear time, or a note division when synced
    normalisedRateOrDivision = 11, // rate kept normalised, or a note division when synced
    noteNumber = 12                // MIDI note number
};

// One step of stepUp or stepDown past an end of the range.
enum class Step
{
    toggles, // no range: 0 becomes 1, anything else 0
    wraps,   // to the other end
    stops    // held at the end
};

// What randomize writes.
enum class Random
{
    uniform,               // any normalised value
    twoValued,             // normalised 0 or 1
    twoValuedWhenZeroToOne // 0 or 1 when the range is exactly 0..1, else uniform
};

// How parseValue reads a text.
enum class Text
{
    nothing,         // no text is read
    number,          // "%10f"
    division,        // a division name gives its index
    reversedDivision // a division name gives 14 minus its index: rates run the other way
};

// The unit text. Synced parameters have none, whatever the row says.
enum class Unit
{
    stored,       // the unit given to defineParam
    milliseconds, // "ms" for short texts, else "msec"
    hertz         // "Hz"
};

struct Rules
{
    int taperShape;          // taperTable shape built from minimum to maximum; 0: no table
    bool canSync;            // the sync flag changes what the value means
    bool divisionWhenSynced; // synced, the real value is a division index 0..15
    bool processAtPosition;  // the process value is the taper read at the stored normalised value
    Step stepUp;
    Step stepDown;
    Random random;
    Text text;              // how text is read unsynced (or by a kind that cannot sync)
    Text syncedText;        // ... and synced
    Unit unit;              // the unit text unsynced
    bool listsWholeNumbers; // getValueStrings gives one text per integer of the range
};

// Short names for the cells of the table, so that each row reads on one line.
namespace RuleColumns
{
constexpr int noTaper = 0;
constexpr int exponential = taperTable::exponential;
constexpr int decibelTaper = taperTable::decibels;
constexpr auto toggles = Step::toggles;
constexpr auto wraps = Step::wraps;
constexpr auto stops = Step::stops;
constexpr auto uniform = Random::uniform;
constexpr auto bit = Random::twoValued;
constexpr auto bitIfZeroToOne = Random::twoValuedWhenZeroToOne;
constexpr auto none = Text::nothing;
constexpr auto number = Text::number;
constexpr auto division = Text::division;
constexpr auto reversed = Text::reversedDivision;
constexpr auto stored = Unit::stored;
constexpr auto ms = Unit::milliseconds;
constexpr auto hz = Unit::hertz;

// Row 0 serves every kind number without a row of its own.
// clang-format off
inline constexpr Rules kRules[] = {
//    taper         sync   division at pos. up       down     random          text      synced    unit    lists
    { noTaper,      false, false,   false,  stops,   stops,   uniform,        number,   number,   stored, false }, // other kinds
    { noTaper,      false, false,   false,  toggles, toggles, bit,            none,     none,     stored, false }, // 1 toggle
    { noTaper,      false, false,   false,  stops,   stops,   uniform,        number,   number,   stored, false }, // 2 percent
    { noTaper,      false, false,   false,  stops,   stops,   uniform,        number,   number,   stored, false }, // 3 plain
    { exponential,  false, false,   false,  stops,   stops,   uniform,        number,   number,   stored, false }, // 4 logarithmic
    { decibelTaper, false, false,   true,   stops,   stops,   uniform,        number,   number,   stored, false }, // 5 decibels
    { noTaper,      false, false,   false,  wraps,   wraps,   bitIfZeroToOne, number,   number,   stored, true  }, // 6 integer
    { noTaper,      false, false,   false,  wraps,   wraps,   uniform,        division, division, stored, false }, // 7 tempo division
    { noTaper,      true,  true,    false,  stops,   stops,   uniform,        number,   division, ms,     false }, // 8 time or division
    { exponential,  true,  true,    false,  stops,   stops,   uniform,        number,   reversed, hz,     false }, // 9 rate or division
    { noTaper,      true,  false,   false,  stops,   stops,   uniform,        number,   number,   ms,     false }, // 10 linear time
    { exponential,  true,  false,   false,  stops,   stops,   uniform,        number,   number,   hz,     false }, // 11 normalised rate
    { noTaper,      false, false,   false,  wraps,   stops,   bitIfZeroToOne, number,   number,   stored, false }, // 12 note number
};
// clang-format on
} // namespace RuleColumns

constexpr int kNumRows = static_cast<int> (sizeof (RuleColumns::kRules) / sizeof (RuleColumns::kRules[0]));
static_assert (kNumRows == noteNumber + 1, "a row for every kind after row 0");

constexpr const Rules& rulesOf (int kind) noexcept
{
    return RuleColumns::kRules[kind > 0 && kind < kNumRows ? kind : 0];
}

// Kinds whose meaning changes with the sync flag.
constexpr bool canSync (int kind) noexcept
{
    return rulesOf (kind).canSync;
}
} // namespace ParamKind
