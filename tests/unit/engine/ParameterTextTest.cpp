/*
 * Checks the texts shown for parameters and the values read back from typed text. A value text
 * depends on the parameter's kind, its real value and its sync state, and the unit is chosen
 * separately; hostText yields the two joined. Parsing goes the other way, with the sync state
 * deciding whether text is a number or a note division. ParameterManager supplies the plug-in's
 * own parameters and KindsManager the kinds those do not cover. Lengths need care throughout,
 * since some calls count the terminator and others do not.
 */
#include "ParamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ParamIndex;

namespace
{
// Lies outside 0..1, so it cannot be mistaken for a normalised value that a row really wants
// written.
constexpr float kAsConstructed = -1.0f; // read the value the definition set

struct HostTextCase
{
    int index;
    float normalized;
    bool synced;
    const char* expected;
    const char* why;
};
} // namespace

TEST (ParameterText, WhatHostsReadForEveryParameter)
{
    // Numbers are padded on the left to four characters and the unit follows directly, so 502 ms
    // reads " 502msec". Any space before a word belongs to the unit, as in "% Wet". Synced times
    // and switches have no unit, which leaves the division name with its trailing blank, or just
    // On and Off.
    const HostTextCase cases[] = {
        { inputDrive, 0.0f, false, " -80dB", "bottom" },
        { inputDrive, kAsConstructed, false, "   0dB", "default" },
        { inputDrive, 1.0f, false, "   3dB", "top" },
        { highCut, 0.0f, false, "4000Hz", "bottom and default" },
        { highCut, 1.0f, false, "8000Hz", "top" },
        { lowCut, kAsConstructed, false, " 100Hz", "bottom and default" },
        { lowCut, 1.0f, false, "1500Hz", "top" },
        { saturation, 0.0f, false, "   0%", "bottom and default" },
        { saturation, 1.0f, false, " 100%", "top" },
        { lfoRate, 0.0f, false, "0.010Hz", "below 1 three decimals" },
        { lfoRate, kAsConstructed, false, "1.00Hz", "below 10 two decimals" },
        { lfoRate, 1.0f, false, "5.00Hz", "top" },
        { lfoDepth, kAsConstructed, false, "   0%", "default" },
        { lfoDepth, 1.0f, false, " 100%", "top" },
        { delayTime1, 0.0f, false, "   4msec", "unsynced bottom" },
        { delayTime1, kAsConstructed, false, " 502msec", "unsynced default, no separator" },
        { delayTime1, 1.0f, false, "1000msec", "unsynced top" },
        { delayTime2, kAsConstructed, false, " 502msec", "unsynced default" },
        { delayTime1, 0.0f, true, "1/32 ", "synced bottom, padded name and no unit" },
        { delayTime1, 0.5f, true, "1/8. ", "synced middle is division 7" },
        { delayTime2, 1.0f, true, "1/1  ", "synced top is division 15, named like 14" },
        { feedback, kAsConstructed, false, " -30dB", "default is the bottom" },
        { feedback, 1.0f, false, "   0dB", "top" },
        { mix, 0.0f, false, "   0% Wet", "bottom" },
        { mix, kAsConstructed, false, "  50% Wet", "default" },
        { mix, 1.0f, false, " 100% Wet", "top" },
        { outputLevel, 0.0f, false, " -40dB", "bottom" },
        { outputLevel, kAsConstructed, false, "   0dB", "default" },
        { outputLevel, 1.0f, false, "   3dB", "top" },
        { x2Time, kAsConstructed, false, "Off", "switch off, no unit" },
        { x2Time, 1.0f, false, "On", "switch on" },
        { tempoSync, kAsConstructed, false, "On", "on by default" },
        { tempoSync, 0.0f, false, "Off", "bottom" },
        { loop, 1.0f, false, "On", "top" },
        { reverse, kAsConstructed, false, "Off", "default" },
        { pingPong, 1.0f, false, "On", "top" },
        { mode, kAsConstructed, false, "Off", "single routing" },
        { mode, 1.0f, false, "On", "dual routing" },
        { width, 0.0f, false, "   0%", "bottom" },
        { width, kAsConstructed, false, " 100%", "default is the top" },
    };

    for (const auto& c : cases)
    {
        ParameterManager manager;
        // Sync is set first, so the write below is derived under it: 0.5 becomes division 7 when
        // synced and 502 ms when not. For rows without sync this changes nothing.
        manager.setSynced (c.index, c.synced);
        // Skipping the write is what makes the default rows test the state left by construction
        // rather than a value written back.
        if (c.normalized != kAsConstructed)
            manager.setNormalizedValue (c.index, c.normalized);
        EXPECT_EQ (c.expected, hostText (manager, c.index)) << manager.getLongName (c.index) << ": " << c.why;
    }
}

TEST (ParameterText, SyncedDivisionsUseTheirFiveCharacterNames)
{
    // Listed by rising duration, which is why triplets and dotted values interleave: 1/8 T lasts a
    // third of a beat and 1/16. lasts 0.375. Entries 14 and 15 share a name.
    const char* const expected[] = { "1/32 ", "1/16T", "1/16 ", "1/8 T", "1/16.", "1/8  ", "1/4 T", "1/8. ",
                                     "1/4  ", "1/2 T", "1/4. ", "1/2  ", "1/1 T", "1/2. ", "1/1  ", "1/1  " };
    ParameterManager manager;
    manager.setSynced (delayTime1, true);
    for (int division = 0; division < 16; ++division)
    {
        char buffer[12] = {};
        // formatValue takes a real value, which for a synced time is the division index itself and
        // not a position between 0 and 1.
        manager.formatValue (delayTime1, buffer, static_cast<float> (division), 12);
        EXPECT_STREQ (expected[division], buffer) << "division " << division;
        EXPECT_EQ (5u, std::strlen (buffer)) << "blanks are kept";
    }
}

TEST (ParameterText, MaximumLengthCutsTheValueText)
{
    ParameterManager manager;
    // The padding is cut like any other character: " 502" loses its last digit, not its leading
    // blank. A caller with a short field can thus show a wrong-looking number.
    EXPECT_EQ (" 50", valueText (manager, delayTime1, 4)) << "length 4 keeps 3 characters";
    EXPECT_EQ ("400", valueText (manager, highCut, 4));
    EXPECT_EQ ("O", valueText (manager, tempoSync, 2));
    EXPECT_EQ ("", valueText (manager, tempoSync, 1)) << "only room for the terminator";
}

TEST (ParameterText, UnitTextRules)
{
    ParameterManager manager;
    // The length picks the wording first and cuts it afterwards: 4 would hold "msec", but the long
    // form only starts at 5.
    EXPECT_EQ ("msec", unitText (manager, delayTime1, 5)) << "5 and up read msec";
    EXPECT_EQ ("ms", unitText (manager, delayTime1, 4)) << "below 5 reads ms";
    EXPECT_EQ ("m", unitText (manager, delayTime1, 1)) << "and is cut to the length";
    EXPECT_EQ ("% W", unitText (manager, mix, 3)) << "stored units are cut to the length";
    EXPECT_EQ ("", unitText (manager, tempoSync)) << "switches have no unit";
    // A synced time shows a division name, so a unit after it would make no sense. The same holds
    // for the two rate kinds below.
    manager.setSynced (delayTime1, true);
    EXPECT_EQ ("", unitText (manager, delayTime1)) << "a synced time has no unit";

    KindsManager kinds;
    // For a rate the unit comes from the kind, so changing the unit text in the definition has no
    // effect on what is shown here.
    EXPECT_EQ ("Hz", unitText (kinds, KindsIndex::rate)) << "the stored unit is not used";
    EXPECT_EQ ("ms", unitText (kinds, KindsIndex::linearTime, 3));
    kinds.setSynced (KindsIndex::rate, true);
    kinds.setSynced (KindsIndex::normalisedRate, true);
    EXPECT_EQ ("", unitText (kinds, KindsIndex::rate));
    EXPECT_EQ ("", unitText (kinds, KindsIndex::normalisedRate));
}

TEST (ParameterText, NameTextPicksShortOrLongName)
{
    ParameterManager manager;
    char buffer[32] = {};
    // Length 8 yields all eight characters of the short name, so the buffer needs a ninth byte for
    // the terminator.
    manager.getNameText (delayTime1, buffer, 8);
    EXPECT_STREQ ("DelayTm1", buffer) << "below 9 the short name";
    manager.getNameText (delayTime1, buffer, 12);
    // getLongName would answer "Delay Time" here, as `mode` is still off. getNameText skips that
    // rule, so the two calls can disagree about the same parameter.
    EXPECT_STREQ ("Delay Time 1", buffer) << "the stored name, not the single-routing one";
    manager.getNameText (delayTime1, buffer, 9);
    EXPECT_STREQ ("Delay Tim", buffer) << "cut to the length";
    manager.getNameText (lfoDepth, buffer, 3);
    EXPECT_STREQ ("LFO", buffer);
}

TEST (ParameterText, NormalizedAndCompactTexts)
{
    ParameterManager manager;
    char buffer[16] = {};
    // Shows the normalised value with six decimals, not the real value: Mix at 50 % reads
    // 0.500000.
    manager.getNormalizedText (mix, buffer);
    EXPECT_STREQ ("0.500000", buffer);
    manager.getNormalizedText (lfoRate, buffer);
    EXPECT_STREQ ("0.741023", buffer);
    manager.getNormalizedText (60, buffer);
    EXPECT_STREQ ("0.000000", buffer) << "an undefined index reads 0";

    // The compact text is the value text without its padding: " 502" becomes "502", and below
    // "1/8. " becomes "1/8.".
    manager.getCompactValueText (delayTime1, buffer, 12);
    EXPECT_STREQ ("502", buffer);
    manager.getCompactValueText (mix, buffer, 3);
    // The order of the steps shows here: "  50" is cut to three characters first, leaving "  5",
    // and only then stripped. Stripping first would have kept "50".
    EXPECT_STREQ ("5", buffer) << "the value text is cut to '  5' before its blanks go";
    manager.setSynced (delayTime1, true);
    manager.getCompactValueText (delayTime1, buffer, 12);
    EXPECT_STREQ ("1/8.", buffer);
    // The fill removes every terminator from the buffer, so the empty text can only come from the
    // call writing one.
    std::memset (buffer, 'x', sizeof (buffer));
    manager.getCompactValueText (delayTime1, buffer, 0);
    EXPECT_STREQ ("", buffer) << "length 0 is the empty text";

    // The argument is a normalised value that is converted under the current sync state: 1.0 is
    // division 15 here, while 0.25 below is read as milliseconds.
    manager.formatNormalizedValue (delayTime1, buffer, 1.0f);
    EXPECT_STREQ ("1/1  ", buffer);
    manager.setSynced (delayTime1, false);
    manager.formatNormalizedValue (delayTime1, buffer, 0.25f);
    EXPECT_STREQ (" 253", buffer) << "4 + 996 / 4";
}

TEST (ParameterText, FormatMilliseconds)
{
    struct Case
    {
        float ms;
        int maxLength;
        const char* expected;
        const char* why;
    };
    // From 1000 ms up the number is divided by 1000 and shown with three decimals. The text
    // carries no unit, so "1.500" and "999" differ only by their decimals. The maximum length
    // leaves out the terminator: 3 keeps "1.5".
    const Case cases[] = {
        { 1500.0f, 8, "1.500", "from 1000 up in seconds" },
        { 1000.0f, 8, "1.000", "1000 is already seconds" },
        { 999.0f, 8, "999", "below 1000 in milliseconds" },
        { 4.0f, 8, "  4", "three wide" },
        { 1500.0f, 3, "1.5", "cut to the length" },
        { 999.4f, 8, "999", "no decimals" },
    };
    const ParameterManager manager;
    for (const auto& c : cases)
    {
        char buffer[16] = {};
        manager.formatMilliseconds (buffer, c.ms, c.maxLength);
        EXPECT_STREQ (c.expected, buffer) << c.why;
    }
}

TEST (ParameterText, ParseDivision)
{
    struct Case
    {
        const char* text;
        bool found;
        int division;
        const char* why;
    };
    // The text is first limited to six characters, and then its blanks are dropped before it is
    // compared with the names. "1 / 4 T" therefore loses its T and reads as 1/4, division 8, while
    // the x in "1/16.x" is still inside the limit and spoils the match.
    const Case cases[] = {
        { "1/8 T", true, 3, "the display name of a triplet" },
        { "1/8T", true, 3, "the compact name" },
        { "1/8", true, 5, "a plain eighth" },
        { "1/8  ", true, 5, "padded display name" },
        { " 1/8. ", true, 7, "leading blank dropped" },
        { "1/2   trailing", true, 11, "only six characters are examined" },
        { "1/1", true, 14, "the first match, never 15" },
        { "1/16.", true, 4, "dotted sixteenth" },
        { "1/3", false, -1, "no such division" },
        { "1/16.x", false, -1, "the sixth character counts" },
        { "", false, -1, "empty text" },
        { "1 / 4 T", true, 8, "blanks dropped; the T is the seventh character" },
    };
    const ParameterManager manager;
    for (const auto& c : cases)
    {
        // Stays -1 in the rows that find nothing, which shows that a failed parse does not write
        // its output.
        int division = -1;
        EXPECT_EQ (c.found, manager.parseDivision (c.text, division)) << c.text << ": " << c.why;
        EXPECT_EQ (c.division, division) << c.text << ": " << c.why;
    }
    int untouched = 9;
    EXPECT_FALSE (manager.parseDivision (nullptr, untouched));
    EXPECT_EQ (9, untouched);
}

TEST (ParameterText, ParseValue)
{
    struct Case
    {
        int index;
        bool synced;
        const char* text;
        float before;
        bool read;
        float value;
        const char* why;
    };
    // The value is both input and output. When nothing can be read, the old value is still clamped
    // into the current range: 300 % becomes 100, and a synced 40 becomes 15. A switch is left
    // entirely alone. Number reading stops at the first character that does not fit, so an
    // unsynced "1/8." is the number 1, raised to the 4 ms minimum.
    const Case cases[] = {
        { mix, false, "75", 0.0f, true, 75.0f, "a plain number" },
        { mix, false, "500", 0.0f, true, 100.0f, "clamped to the maximum" },
        { mix, false, "-5", 0.0f, true, 0.0f, "clamped to the minimum" },
        { mix, false, "0.12345678901", 0.0f, true, 0.12345678f, "%10f reads ten characters" },
        { mix, false, "abc", 300.0f, false, 100.0f, "unread, the old value is still clamped" },
        { mix, false, "nan", 42.0f, true, 0.0f, "NaN clamps to the minimum" },
        { delayTime1, false, "250", 0.0f, true, 250.0f, "milliseconds when unsynced" },
        { delayTime1, false, "1/8.", 0.0f, true, 4.0f, "unsynced reads the number 1, clamped to 4 ms" },
        { delayTime1, true, "1/8.", 0.0f, true, 7.0f, "a division index when synced" },
        { delayTime1, true, "1/2 T", 0.0f, true, 9.0f, "triplet display name" },
        { delayTime1, true, "250", 40.0f, false, 15.0f, "synced clamps to the divisions 0..15" },
        { delayTime1, true, "junk", -3.0f, false, 0.0f, "and from below" },
        { loop, false, "1", 0.5f, false, 0.5f, "switches read nothing" },
        { lfoRate, false, "2.5", 0.0f, true, 2.5f, "hertz" },
        { feedback, false, "-12", 0.0f, true, -12.0f, "decibels" },
    };
    for (const auto& c : cases)
    {
        ParameterManager manager;
        // Sync has to be set before parsing because it selects both the accepted text and the
        // range used for clamping.
        manager.setSynced (c.index, c.synced);
        float value = c.before;
        EXPECT_EQ (c.read, manager.parseValue (c.index, c.text, value)) << c.text << ": " << c.why;
        EXPECT_FLOAT_EQ (c.value, value) << c.text << ": " << c.why;
    }

    KindsManager kinds;
    float value = 0.0f;
    EXPECT_TRUE (kinds.parseValue (KindsIndex::division, "1/2.", value));
    EXPECT_EQ (13.0f, value) << "kind 7 reads a division";
    // 1/4 is division 8 in the list, and a synced rate stores 14 - 8 = 6. A parsed rate therefore
    // cannot be used as an index into the division names without turning it round again.
    kinds.setSynced (KindsIndex::rate, true);
    EXPECT_TRUE (kinds.parseValue (KindsIndex::rate, "1/4", value));
    EXPECT_EQ (6.0f, value) << "a synced rate runs the other way: 14 - 8";
    EXPECT_FALSE (kinds.parseValue (KindsIndex::plain, nullptr, value));
}

TEST (ParameterText, OtherKinds)
{
    struct Case
    {
        int index;
        bool synced;
        float real;
        const char* value;
        const char* unit;
        const char* why;
    };
    // Plain numbers lose decimals as they grow, so the text stays within about five characters.
    // linearTime keeps a real value of 0..1 and shows 10 + 1000 * 0.5 = 510. Synced, a real 0
    // prints 1/32 for `rate` but 1/1 for normalisedRate. Note 60 is C3 because 60 / 12 - 2 = 3;
    // note -1 needs division that rounds down, giving octave -1 - 2 = -3 and the twelfth name, B.
    const Case cases[] = {
        { KindsIndex::plain, false, 0.5f, "0.500", "x", "below 1: three decimals" },
        { KindsIndex::plain, false, 5.0f, "5.00", "x", "below 10: two decimals" },
        { KindsIndex::plain, false, 50.0f, "50.0", "x", "from 10 up to 100: one decimal" },
        { KindsIndex::plain, false, 150.0f, " 150", "x", "from 100: none" },
        { KindsIndex::integer, false, -2.0f, "  -2", "st", "%4d" },
        { KindsIndex::integer, false, 3.9f, "   3", "st", "truncated" },
        { KindsIndex::division, false, 7.0f, "1/8. ", "", "kind 7 by its division" },
        { KindsIndex::division, false, 14.0f, "1/1  ", "", "the last division" },
        { KindsIndex::rate, false, 1.0f, "1.00", "Hz", "unsynced rate as a number" },
        { KindsIndex::rate, true, 15.0f, "1/1  ", "", "synced rate 15 is the longest division" },
        { KindsIndex::rate, true, 0.0f, "1/32 ", "", "synced rate 0 is the shortest" },
        { KindsIndex::linearTime, false, 0.5f, " 510", "msec", "10 + 1000 * 0.5" },
        { KindsIndex::linearTime, true, 0.5f, "1/8. ", "", "synced as kind 7" },
        { KindsIndex::normalisedRate, true, 0.0f, "1/1  ", "", "synced runs the other way" },
        { KindsIndex::note, false, 60.0f, "C3", "", "middle C" },
        { KindsIndex::note, false, 69.0f, "A3", "", "concert A" },
        { KindsIndex::note, false, 61.0f, "C#3", "", "sharps" },
        { KindsIndex::note, false, 0.0f, "C-2", "", "the lowest note" },
        { KindsIndex::note, false, -1.0f, "B-3", "", "below 0 counts down whole octaves" },
        { KindsIndex::unknownKind, false, -3.0f, "  -3", "u", "unknown kinds print %4.0f" },
    };
    for (const auto& c : cases)
    {
        KindsManager kinds;
        // formatValue receives the real value but takes the sync state from the manager, so it has
        // to be set beforehand.
        kinds.setSynced (c.index, c.synced);
        char buffer[16] = {};
        kinds.formatValue (c.index, buffer, c.real, 12);
        EXPECT_STREQ (c.value, buffer) << c.why;
        EXPECT_EQ (c.unit, unitText (kinds, c.index)) << c.why;
    }
}

TEST (ParameterText, ValueStringsListEveryInteger)
{
    KindsManager kinds;
    // Starts with an entry to prove that the list is replaced, not appended to. Both ends of the
    // range are included, so -2 to 5 gives eight strings.
    std::vector<std::string> strings{ "stale" };
    kinds.getValueStrings (KindsIndex::integer, strings);
    EXPECT_EQ ((std::vector<std::string>{ "-2", "-1", "0", "1", "2", "3", "4", "5" }), strings);

    std::vector<std::string> untouched{ "kept" };
    kinds.getValueStrings (KindsIndex::plain, untouched);
    // An undefined index behaves like a kind without a list, so callers cannot rely on the vector
    // being emptied.
    kinds.getValueStrings (99, untouched);
    EXPECT_EQ ((std::vector<std::string>{ "kept" }), untouched) << "other kinds leave the list alone";
}

TEST (ParameterText, AHostResetToTheDefaultReadsTheDefaultText)
{
    // Hosts reset a parameter by writing its default normalised value; the
    // real value derived from it must read as the defined default (no "-0").
    const ParameterManager defined;
    for (int index = 0; index < ParamIndex::count; ++index)
    {
        ParameterManager reset;
        // The round trip can miss the default by a rounding step: 80/83 scaled back over 83 dB and
        // lowered by 80 may end just below 0, which would print as "-0".
        reset.setNormalizedValue (index, reset.getDefaultNormalizedValue (index));
        EXPECT_EQ (hostText (defined, index), hostText (reset, index)) << defined.getLongName (index);
        // The process value may carry that same rounding step, so it is compared with a small
        // tolerance while the text must match exactly.
        EXPECT_NEAR (defined.getProcessValue (index), reset.getProcessValue (index), 1e-5f)
            << defined.getLongName (index);
    }
}
