#pragma once

#include <string>
#include <vector>

namespace calvendrio_test
{
// What a VST3 module's factory declares, read straight from the binary
// (ModuleEntry, GetPluginFactory) without JUCE's hosting code in between.
struct Vst3ClassInfo
{
    std::string classId; // 32 hexadecimal digits, bytes in memory order
    std::string category, name, subCategories, vendor, version;
    unsigned int classFlags = 0;
};

struct Vst3FactoryInfo
{
    bool loaded = false;
    std::string error;
    std::string vendor, url, email;
    std::vector<Vst3ClassInfo> classes;

    // The audio module's program lists, as its unit information tells them.
    int programListCount = -1;
    std::vector<std::string> programNames;
};

Vst3FactoryInfo probeVst3Factory (const char* modulePath);
} // namespace calvendrio_test
