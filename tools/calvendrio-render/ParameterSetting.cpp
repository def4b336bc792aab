/*
 * Applies one "NAME_OR_INDEX=VALUE" text to the processor. applySetting splits it at the first
 * equals sign and routes it by its key: a key of digits alone goes to setByIndex as a normalised
 * value, and any other key is looked up by name and goes to setByName, which converts from the
 * parameter's own unit. Each accepted value ends in the processor's setParameter. Refusals travel
 * back as a SettingResult with an error text and are not thrown.
 */
#include "ParameterSetting.h"

#include "params/ParamKind.h"
#include "processor/Calvendrio2AudioProcessor.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{
constexpr int kNumParameters = Calvendrio2AudioProcessor::kNumParameters;
constexpr int kDivisionSteps = 15;

// Lower case without blanks, hyphens and underscores.
std::string simplified (const std::string& text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '-' && c != '_')
            out += static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
    return out;
}

std::string trimmed (const std::string& text)
{
    const auto first = text.find_first_not_of (" \t");
    if (first == std::string::npos)
        return {};
    return text.substr (first, text.find_last_not_of (" \t") - first + 1);
}

// Accepts the text only if strtod consumes it whole, so "250" passes while "250ms" and "1/4" do
// not. That failure on "1/4" is what lets setByName try a division next.
std::optional<double> readNumber (const std::string& text)
{
    // For an empty text strtod stops at the start, which is also the end, so without this test it
    // would count as 0.
    if (text.empty())
        return std::nullopt;
    // strtod sets errno on a range error but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod (text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite (value))
        return std::nullopt;
    return value;
}

// The name a parameter was defined with: the Mode switch renames the delay
// times for display, but a command line means the same parameter either way.
std::string definedName (const ParameterManager& manager, int index)
{
    // The qualified call names the base class's version and bypasses virtual dispatch.
    return manager.vw_paramManager::getLongName (index);
}

std::string shortName (const ParameterManager& manager, int index)
{
    // Zeroed and twice as long as the 8 passed on, so even eight characters without a terminator
    // would end in a zero.
    char buffer[16] = {};
    manager.getNameText (index, buffer, 8);
    return buffer;
}

// The first match in index order wins, with long and short names compared in their simplified
// form.
std::optional<int> findParameter (const ParameterManager& manager, const std::string& key)
{
    const auto wanted = simplified (key);
    for (int index = 0; index < kNumParameters; ++index)
        if (wanted == simplified (definedName (manager, index)) ||
            wanted == simplified (shortName (manager, index)))
            return index;
    return std::nullopt;
}

std::string knownNames (const ParameterManager& manager)
{
    std::string names;
    for (int index = 0; index < kNumParameters; ++index)
        names += (index == 0 ? "" : ", ") + definedName (manager, index);
    return names;
}

// %g drops trailing zeros, so a bound reads as 2000 and not 2000.000000.
std::string formatted (double value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%g", value);
    return text;
}

// The default ok = false stays, so an error text is all a refusal needs.
SettingResult refused (std::string message)
{
    SettingResult result;
    result.error = std::move (message);
    return result;
}

SettingResult setSwitch (Calvendrio2AudioProcessor& processor, int index, const std::string& name,
                         const std::string& value)
{
    const auto v = simplified (value);
    if (v == "1" || v == "on" || v == "true" || v == "yes")
        processor.setParameter (index, 1.0f);
    else if (v == "0" || v == "off" || v == "false" || v == "no")
        processor.setParameter (index, 0.0f);
    else
        return refused (name + " is a switch: give 0 or 1 (or off/on), not \"" + value + "\"");
    return { true, {}, {} };
}

// Switches are handled first and take no number. A synced delay time tries a division next, and
// everything else falls through to the number and range check.
SettingResult setByName (Calvendrio2AudioProcessor& processor, int index, const std::string& value)
{
    auto& manager = processor.getParameterManager();
    const auto name = definedName (manager, index);
    const int kind = manager.getKind (index);

    if (kind == ParamKind::toggle)
        return setSwitch (processor, index, name, value);

    SettingResult result{ true, {}, {} };
    const auto number = readNumber (value);

    if (kind == ParamKind::timeOrDivision && manager.isSynced (index))
    {
        int division = 0;
        if (!number && manager.parseDivision (value.c_str(), division))
        {
            // The middle of the division's travel, clear of its neighbours.
            processor.setParameter (index, (static_cast<float> (division) + 0.5f) / kDivisionSteps);
            return result;
        }
        if (!number)
            return refused (name +
                            " is synced to the tempo: give a division such as 1/4, 1/8. or 1/4 T, "
                            "or milliseconds, not \"" +
                            value + "\"");

        // This comes before the range and toNormalized are asked for below, so both answer for the
        // parameter with Tempo Sync already off.
        processor.setParameter (ParamIndex::tempoSync, 0.0f);
        result.note = "Tempo Sync turned off, since " + name + " was given in milliseconds";
    }

    if (!number)
        return refused (name + " needs a number, not \"" + value + "\"");

    // Both bounds are themselves accepted. The check is made in the parameter's unit, before the
    // value is normalised.
    const double lo = manager.getMinValue (index);
    const double hi = manager.getMaxValue (index);
    if (*number < lo || *number > hi)
    {
        char unit[16] = {};
        manager.getUnitText (index, unit, 8);
        return refused (name + " = " + value + " is out of range: " + formatted (lo) + " to " +
                        formatted (hi) + (unit[0] != '\0' ? std::string (" ") + unit : std::string()));
    }

    processor.setParameter (index, manager.toNormalized (index, static_cast<float> (*number)));
    return result;
}

// No unit, switch word or division is understood here, and Tempo Sync is not touched: the number
// goes to setParameter as it is.
SettingResult setByIndex (Calvendrio2AudioProcessor& processor, int index, const std::string& value)
{
    const auto number = readNumber (value);
    if (!number || *number < 0.0 || *number > 1.0)
        return refused ("parameter " + std::to_string (index) +
                        " takes a normalised value from 0 to 1, not \"" + value + "\"");
    processor.setParameter (index, static_cast<float> (*number));
    return { true, {}, {} };
}
} // namespace

SettingResult applySetting (Calvendrio2AudioProcessor& processor, const std::string& setting)
{
    // Only the first equals sign splits, so further ones stay in the value. Blanks around either
    // part are dropped: "Feedback = 40" gives "Feedback" and "40".
    const auto equals = setting.find ('=');
    if (equals == std::string::npos)
        return refused ("--set needs NAME_OR_INDEX=VALUE, not \"" + setting + "\"");

    const auto key = trimmed (setting.substr (0, equals));
    const auto value = trimmed (setting.substr (equals + 1));
    const auto& manager = processor.getParameterManager();

    // find_first_not_of also returns npos for an empty key, hence the separate test; an empty key
    // goes to the name lookup.
    if (!key.empty() && key.find_first_not_of ("0123456789") == std::string::npos)
    {
        // Three or more digits count as out of range without being converted, so atoi never meets
        // a number too large for an int. "07" means 7, but "007" is refused.
        const int index = key.size() <= 2 ? std::atoi (key.c_str()) : kNumParameters;
        if (index >= kNumParameters)
            return refused ("unknown parameter index " + key + ": the indices run from 0 to " +
                            std::to_string (kNumParameters - 1));
        return setByIndex (processor, index, value);
    }

    const auto index = findParameter (manager, key);
    if (!index)
        return refused ("unknown parameter \"" + key + "\"; the parameters are: " + knownNames (manager));
    return setByName (processor, *index, value);
}
