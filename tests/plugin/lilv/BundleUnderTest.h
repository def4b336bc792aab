#pragma once

#include <cstdlib>
#include <string>

namespace calvendrio_lv2
{
// The bundle this build made, or the one of an unpacked package that the
// package test names in CALVENDRIO_TEST_LV2.
inline std::string bundleUnderTest()
{
    const auto* given = std::getenv ("CALVENDRIO_TEST_LV2");
    return given != nullptr && *given != 0 ? std::string (given) : std::string (CALVENDRIO_LV2_BUNDLE);
}
} // namespace calvendrio_lv2
