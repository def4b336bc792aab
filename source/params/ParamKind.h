#pragma once

// The kind number stored with every parameter. It selects the mappings between
// normalised, real and process values and the rules of the value and unit texts.
// The numbers are part of the manager's interface (they are what defineParam
// takes), so they never change.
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

// Kinds whose meaning changes with the sync flag.
constexpr bool canSync (int kind) noexcept
{
    return kind >= timeOrDivision && kind <= normalisedRateOrDivision;
}
} // namespace ParamKind
