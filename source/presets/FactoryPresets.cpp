/*
 * Maps a preset's resource name to its embedded bytes. The requested name is hashed and compared
 * with the hash of each listed name, and on a match the listed name, not the caller's text, goes
 * to the generated data.
 */
#include "presets/FactoryPresets.h"

#include <FactoryPresetData.h>

#include <cstdint>

const char* const embeddedResourceNames[kNumFactoryPresets] = {
    "_01__Two_Eighths_vwpreset",
    "_02__Quarter_Pong_vwpreset",
    "_03__Automagic_Dub_vwpreset",
    "_04__Dig_My_Hats_vwpreset",
    "_05__Intergalatic_Planetary_vwpreset",
    "_06__Dark_And_Long_vwpreset",
    "_07__Dope_Dual_Dots_vwpreset",
    "_08__Two_Oh_One_vwpreset",
    "_09__Slow_Burn_Chorus_vwpreset",
};

namespace
{
std::uint32_t hashOfName (const char* name) noexcept
{
    // Unsigned arithmetic wraps on long names without harm. "_0" gives 95 * 31 + 48 = 2993.
    std::uint32_t hash = 0;
    for (auto* byte = reinterpret_cast<const unsigned char*> (name); *byte != 0; ++byte)
        hash = hash * 31u + *byte;
    return hash;
}
} // namespace

const char* getEmbeddedResource (const char* resourceNameUtf8, int& dataSizeInBytes)
{
    dataSizeInBytes = 0;

    if (resourceNameUtf8 == nullptr || *resourceNameUtf8 == 0)
        return nullptr;

    const auto hash = hashOfName (resourceNameUtf8);

    for (const auto* name : embeddedResourceNames)
        if (hashOfName (name) == hash)
            return FactoryPresetData::getNamedResource (name, dataSizeInBytes);

    return nullptr;
}
