#pragma once

#include "params/ParameterManager.h"

#include <string>

// Parameters of the kinds the plug-in itself does not use, so that every kind's
// mappings and texts can be tested through the same manager class.
namespace KindsIndex
{
enum : int
{
    plain = 0,      // kind 3, 0..200
    integer,        // kind 6, -2..5
    division,       // kind 7, 0..14
    rate,           // kind 9, 0.1..10 Hz
    linearTime,     // kind 10, 10..1010 ms
    normalisedRate, // kind 11, 0.5..8 Hz
    note,           // kind 12, 0..127
    bit,            // kind 6, 0..1
    unknownKind,    // kind 99, -10..10
    count
};
}

class KindsManager : public vw_paramManager
{
public:
    KindsManager()
    {
        defineParam (KindsIndex::plain, "Plain Number", "Plain", "x", 0.0f, 200.0f, 50.0f, ParamKind::plain);
        defineParam (KindsIndex::integer, "Integer", "Int", "st", -2.0f, 5.0f, 0.0f, ParamKind::integer);
        defineParam (KindsIndex::division, "Division", "Div", "", 0.0f, 14.0f, 7.0f,
                     ParamKind::tempoDivision);
        defineParam (KindsIndex::rate, "Rate", "Rate", "Hz", 0.1f, 10.0f, 1.0f, ParamKind::rateOrDivision);
        defineParam (KindsIndex::linearTime, "Linear Time", "LinTime", "msec", 10.0f, 1010.0f, 0.5f,
                     ParamKind::linearTimeOrDivision);
        defineParam (KindsIndex::normalisedRate, "Normalised Rate", "NormRate", "Hz", 0.5f, 8.0f, 0.5f,
                     ParamKind::normalisedRateOrDivision);
        defineParam (KindsIndex::note, "Note", "Note", "", 0.0f, 127.0f, 60.0f, ParamKind::noteNumber);
        defineParam (KindsIndex::bit, "Bit", "Bit", "", 0.0f, 1.0f, 0.0f, ParamKind::integer);
        defineParam (KindsIndex::unknownKind, "Unknown", "Unknown", "u", -10.0f, 10.0f, 0.0f, 99);
    }

    using vw_paramManager::buildTaper;
};

// What a host reads: the value text and the unit text run together, each
// asked for with a maximum length of 12 (as the processor does).
inline std::string hostText (const vw_paramManager& manager, int index)
{
    char value[13] = {};
    char unit[13] = {};
    manager.getValueText (index, value, 12);
    manager.getUnitText (index, unit, 12);
    return std::string (value) + unit;
}

inline std::string valueText (const vw_paramManager& manager, int index, int maxLength = 12)
{
    char buffer[64] = {};
    manager.getValueText (index, buffer, maxLength);
    return buffer;
}

inline std::string unitText (const vw_paramManager& manager, int index, int maxLength = 12)
{
    char buffer[64] = {};
    manager.getUnitText (index, buffer, maxLength);
    return buffer;
}
