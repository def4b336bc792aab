#pragma once

#include "params/ParamMath.h"

// The note divisions a synced time or rate parameter can take, with their
// length in quarter-note beats. Index 15 repeats 1/1: a synced time at
// normalised 1.0 maps to floor(1.0 * 15) = 15, so the table needs sixteen rows.
namespace TempoDivisions
{
constexpr int kCount = 16;        // entries 0..15
constexpr int kCompactCount = 15; // names text input is matched against (0..14)
constexpr int kLastIndex = kCount - 1;

// The last division as a float: normalised 0..1 spans the divisions 0..15 in
// this many steps, in the mappings and the texts alike.
constexpr float kDivisionSteps = static_cast<float> (kLastIndex);

struct Division
{
    const char* name;        // "1/8."
    float beats;             // 0.75
    const char* displayName; // exactly five characters, blanks kept: "1/8. "
};

inline constexpr Division kDivisions[kCount] = {
    { "1/32", 0.125f, "1/32 " },       // 0
    { "1/16T", 1.0f / 6.0f, "1/16T" }, // 1
    { "1/16", 0.25f, "1/16 " },        // 2
    { "1/8T", 1.0f / 3.0f, "1/8 T" },  // 3
    { "1/16.", 0.375f, "1/16." },      // 4
    { "1/8", 0.5f, "1/8  " },          // 5
    { "1/4T", 2.0f / 3.0f, "1/4 T" },  // 6
    { "1/8.", 0.75f, "1/8. " },        // 7
    { "1/4", 1.0f, "1/4  " },          // 8
    { "1/2T", 4.0f / 3.0f, "1/2 T" },  // 9
    { "1/4.", 1.5f, "1/4. " },         // 10
    { "1/2", 2.0f, "1/2  " },          // 11
    { "1/1T", 8.0f / 3.0f, "1/1 T" },  // 12
    { "1/2.", 3.0f, "1/2. " },         // 13
    { "1/1", 4.0f, "1/1  " },          // 14
    { "1/1", 4.0f, "1/1  " },          // 15
};

// An index from a float (a division index stored as a real value, or a product
// like v * 15) truncated toward zero and held inside the table, so that a stale
// or hostile value can never read outside it. NaN gives 0.
constexpr int clampIndex (float value) noexcept
{
    return ParamMath::clampInt (ParamMath::truncateToInt (value), 0, kLastIndex);
}

// The division at a normalised position: 0..1 over the divisions 0..15.
constexpr int atPosition (float normalised) noexcept
{
    return clampIndex (normalised * kDivisionSteps);
}

constexpr float beats (int index) noexcept
{
    return kDivisions[ParamMath::clampInt (index, 0, kLastIndex)].beats;
}

constexpr const char* name (int index) noexcept
{
    return kDivisions[ParamMath::clampInt (index, 0, kLastIndex)].name;
}

constexpr const char* displayName (int index) noexcept
{
    return kDivisions[ParamMath::clampInt (index, 0, kLastIndex)].displayName;
}

// The compact names are the names of entries 0..14.
constexpr const char* compactName (int index) noexcept
{
    return kDivisions[ParamMath::clampInt (index, 0, kCompactCount - 1)].name;
}
} // namespace TempoDivisions
