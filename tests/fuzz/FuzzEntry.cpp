// libFuzzer's entry points for one target; the build names the target
// function in CALVENDRIO_FUZZ_TARGET.

#include "FuzzTargets.h"

#if CALVENDRIO_FUZZ_NEEDS_JUCE
#include <juce_events/juce_events.h>
#endif

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
#if CALVENDRIO_FUZZ_NEEDS_JUCE
    // The processor uses JUCE's message manager and string pools, as in a
    // host. JUCE stays up until the process ends: shutting it down from a
    // static destructor would run after JUCE's own statics are gone.
    juce::initialiseJuce_GUI();
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto finding = fuzztargets::CALVENDRIO_FUZZ_TARGET (data, size);

    if (!finding.empty())
    {
        std::fprintf (stderr, "fuzz finding: %s\n", finding.c_str());
        std::abort();
    }
    return 0;
}
