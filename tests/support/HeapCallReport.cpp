/*
 * Groups the recorded heap calls by the code that made them, prints a total line followed by one
 * stack per distinct site, and returns the share that lies in the plug-in's binary. The frames of
 * a site alone decide its owner, and both the totals and the printed stacks ask the same function.
 * Fetching the sites allocates, so counting must be over before the report runs.
 */
#include "HeapCallReport.h"

#include "AllocationCounter.h"

#include <cstdio>
#include <filesystem>

namespace
{
// The values index byOwner in reportHeapCalls, whose summary line prints slots 0, 1 and 2 in this
// order.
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
            return "the format wrapper in the plug-in's binary";
        case Owner::host:
            break;
    }
    return "the host (JUCE's hosting classes in this test program)";
}

// The loader names a binary by the path it was opened with; hosts open the
// same file by other spellings of its path.
bool sameFile (const std::string& a, const std::string& b)
{
    // With an error_code the comparison returns false instead of throwing when a path can't be
    // looked up, so such a frame counts as outside the binary.
    std::error_code error;
    return std::filesystem::equivalent (a, b, error);
}

Owner ownerOf (const alloccount::Site& site, const std::string& pluginBinary)
{
    bool inPluginBinary = false;
    for (const auto& frame : site.frames)
    {
        // Searching from position 0 tests the prefix only. With no function names resolved nothing
        // matches here, and these calls count as the wrapper's; the returned sum stays the same.
        if (frame.function.rfind ("Calvendrio2AudioProcessor::", 0) == 0)
            return Owner::plugin;
        inPluginBinary = inPluginBinary || sameFile (frame.module, pluginBinary);
    }
    return inPluginBinary ? Owner::wrapper : Owner::host;
}

void printSite (const char* tag, const alloccount::Site& site, Owner owner)
{
    std::printf ("%s:   %ld x %s, by %s, from:\n", tag, site.count, alloccount::nameOf (site.call),
                 nameOf (owner));
    for (const auto& frame : site.frames)
    {
        std::printf ("%s:       %s  [%s +0x%lx] %s\n", tag,
                     frame.function.empty() ? "?" : frame.function.c_str(), frame.module.c_str(),
                     frame.offset, frame.location.c_str());
        if (frame.function.find ("renderAllSegments") != std::string::npos ||
            frame.function.find ("TestBody") != std::string::npos)
            break; // the rest is the test's thread start
    }
}
} // namespace

long reportHeapCalls (const char* tag, const std::string& pluginBinary)
{
    long byOwner[3] = {};
    const auto sites = alloccount::recordedSites();
    for (const auto& site : sites)
        byOwner[static_cast<int> (ownerOf (site, pluginBinary))] += site.count;

    std::printf ("%s: heap calls on the audio thread: %ld (%s); by the plug-in's own processing %ld, by the "
                 "format wrapper %ld, by the host %ld\n",
                 tag, alloccount::totalCalls(),
                 alloccount::countsCAllocations() ? "operator new, delete and the C functions"
                                                  : "operator new and delete only, in a sanitizer build",
                 byOwner[0], byOwner[1], byOwner[2]);
    for (const auto& site : sites)
        printSite (tag, site, ownerOf (site, pluginBinary));

    return byOwner[static_cast<int> (Owner::plugin)] + byOwner[static_cast<int> (Owner::wrapper)];
}
