#include "HeapCallReport.h"

#include "AllocationCounter.h"

#include <cstdio>

namespace
{
// Who made a heap call inside the host's processBlock: the plug-in's own
// processing (anything beneath our processBlock), JUCE's VST3 wrapper around
// it (other code in the plug-in's binary), or the hosting code of this
// harness (no frame in the plug-in at all).
enum class Owner
{
    plugin,
    wrapper,
    host
};

const char* nameOf (Owner owner)
{
    switch (owner)
    {
        case Owner::plugin:
            return "the plug-in's own processing";
        case Owner::wrapper:
            return "JUCE's VST3 wrapper in the plug-in";
        case Owner::host:
            break;
    }
    return "the host (JUCE's hosting classes in this harness)";
}

Owner ownerOf (const alloccount::Site& site, const std::string& pluginBinary)
{
    bool inPluginBinary = false;
    for (const auto& frame : site.frames)
    {
        if (frame.function.rfind ("Calvendrio2AudioProcessor::", 0) == 0)
            return Owner::plugin;
        inPluginBinary = inPluginBinary || frame.module == pluginBinary;
    }
    return inPluginBinary ? Owner::wrapper : Owner::host;
}

void printSite (const alloccount::Site& site, Owner owner)
{
    std::printf ("soak:   %ld x %s, by %s, from:\n", site.count, alloccount::nameOf (site.call),
                 nameOf (owner));
    for (const auto& frame : site.frames)
    {
        std::printf ("soak:       %s  [%s +0x%lx] %s\n",
                     frame.function.empty() ? "?" : frame.function.c_str(), frame.module.c_str(),
                     frame.offset, frame.location.c_str());
        if (frame.function.find ("renderAllSegments") != std::string::npos)
            break; // the rest is the harness's thread start
    }
}

} // namespace

bool reportHeapCalls (long totalCalls, const std::string& pluginBinary)
{
    if (!alloccount::isAvailable())
    {
        std::printf ("soak: heap calls not counted (a sanitizer owns the allocator in this build)\n");
        return true;
    }

    long byOwner[3] = {};
    const auto sites = alloccount::recordedSites();
    for (const auto& site : sites)
        byOwner[static_cast<int> (ownerOf (site, pluginBinary))] += site.count;

    std::printf ("soak: heap calls inside processBlock on the audio thread: %ld; by the plug-in's own "
                 "processing %ld, by JUCE's VST3 wrapper %ld, by the host %ld\n",
                 totalCalls, byOwner[0], byOwner[1], byOwner[2]);
    for (const auto& site : sites)
        printSite (site, ownerOf (site, pluginBinary));

    return byOwner[static_cast<int> (Owner::plugin)] == 0;
}
