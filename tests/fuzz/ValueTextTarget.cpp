// A host's parameter field passes whatever the user typed: the text reaches
// parseValue (and, for synced times, parseDivision) as it is. Whatever it
// holds, the value that comes back must be one the parameter can take.
//
// Input layout: byte 0 picks the manager (top bit: the manager with one
// parameter of every kind, else the plug-in's) and the index (the low seven
// bits minus 8, so indices below 0 and past the defined ones come up too);
// byte 1 sets the sync flag (bit 0) and the value passed in (the other bits);
// the rest is the text.

#include "FuzzTargets.h"

#include "params/ParameterManager.h"
#include "params/ParamKind.h"
#include "params/TempoDivisions.h"
#include "unit/engine/ParamTestSupport.h"

#include <cmath>
#include <limits>
#include <vector>

namespace fuzztargets
{
namespace
{
constexpr int kIndexOffset = 8;
constexpr int kTextLength = 12; // what the processor asks a value text for

float incomingValue (std::uint8_t selector, const vw_paramManager& manager, int index)
{
    switch (selector % 6)
    {
        case 0:
            return std::numeric_limits<float>::quiet_NaN();
        case 1:
            return std::numeric_limits<float>::infinity();
        case 2:
            return -std::numeric_limits<float>::infinity();
        case 3:
            return 1e30f;
        case 4:
            return -1e30f;
        default:
            return manager.getRealValue (index);
    }
}

std::string describe (const char* what, int index, float value)
{
    return std::string (what) + " at index " + std::to_string (index) + ": " + std::to_string (value);
}

std::string checkParse (const vw_paramManager& manager, int index, const char* text, float value)
{
    const int kind = manager.getKind (index);
    const bool defined = kind != 0;
    const bool read = manager.parseValue (index, text, value);

    if (!defined)
        return read ? describe ("an undefined parameter read a value", index, value) : std::string();

    if (read && kind == ParamKind::toggle)
        return describe ("a switch read a value from text", index, value);

    const bool holdsDivision =
        manager.isSynced (index) && (kind == ParamKind::timeOrDivision || kind == ParamKind::rateOrDivision);
    const float lo = holdsDivision ? 0.0f : manager.getMinValue (index);
    const float hi =
        holdsDivision ? static_cast<float> (TempoDivisions::kLastIndex) : manager.getMaxValue (index);

    if (!(value >= lo && value <= hi))
        return describe ("parsed value outside the parameter's range", index, value);

    const float normalised = manager.toNormalized (index, value);
    if (!(normalised >= 0.0f && normalised <= 1.0f))
        return describe ("parsed value maps outside [0, 1]", index, normalised);

    // The host shows the parsed value again at once; an exactly sized buffer
    // lets the address sanitizer see any write past its end.
    std::vector<char> shown (kTextLength, '\x7f');
    manager.formatValue (index, shown.data(), value, kTextLength);
    if (shown.back() != '\0')
        return describe ("value text not terminated", index, value);

    return {};
}

std::string checkDivision (const vw_paramManager& manager, const char* text)
{
    constexpr int untouched = -1;
    int division = untouched;
    const bool read = manager.parseDivision (text, division);

    if (read && !(division >= 0 && division < TempoDivisions::kCompactCount))
        return "parseDivision read division " + std::to_string (division);
    if (!read && division != untouched)
        return "parseDivision changed the division without reading one";
    return {};
}
} // namespace

std::string valueText (const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return {};

    // Built once: nothing here writes a value, and the sync flag, the only
    // state parsing depends on, is set from the input every time.
    static ParameterManager pluginManager;
    static KindsManager kindsManager;
    const bool useKinds = (data[0] & 0x80) != 0;
    vw_paramManager& manager = useKinds ? static_cast<vw_paramManager&> (kindsManager) : pluginManager;
    const int index = (data[0] & 0x7f) - kIndexOffset;

    if (ParamKind::canSync (manager.getKind (index)))
        manager.setSynced (index, (data[1] & 1) != 0);

    // Exactly the text's bytes and a terminator, on the heap, so a read past
    // the terminator is seen.
    std::vector<char> terminated (data + 2, data + size);
    terminated.push_back ('\0');

    auto finding = checkParse (manager, index, terminated.data(),
                               incomingValue (static_cast<std::uint8_t> (data[1] >> 1), manager, index));
    if (finding.empty())
        finding = checkDivision (manager, terminated.data());
    return finding;
}
} // namespace fuzztargets
