// The seven component entry points of the AAX stand-in. A host starts the
// library, registers the plug-in and its components, and shuts it down again;
// JUCE runs (message manager, string pools) only between startup and shutdown.
#include "AaxPluginDescriber.h"

#include <juce_events/juce_events.h>

#include <memory>

#define CALVENDRIO_AAX_EXPORT extern "C" __attribute__ ((visibility ("default")))

namespace
{
// Starts not yet matched by a shutdown. It is a plain int, so the entry points count on being
// called one at a time.
int startCount = 0;
// Built by whichever register call comes first and shared by both. The pointers they hand out lead
// into it, so they hold until the last shutdown.
std::unique_ptr<AaxPluginDescriber> describer;
} // namespace

CALVENDRIO_AAX_EXPORT CalvendrioAaxResult ACFStartup (void*)
{
    if (startCount++ == 0)
        juce::initialiseJuce_GUI();

    return calvendrioAaxOk;
}

CALVENDRIO_AAX_EXPORT CalvendrioAaxResult ACFShutdown (void*)
{
    // Refusing an unmatched shutdown keeps the count from going below zero, where the next start
    // would no longer see 0 and would not initialise JUCE.
    if (startCount == 0)
        return calvendrioAaxNotStarted;

    // After two starts, the first shutdown only takes the count from 2 to 1; the second reaches 0
    // and ends both the description and JUCE.
    if (--startCount == 0)
    {
        describer.reset();
        juce::shutdownJuce_GUI();
    }

    return calvendrioAaxOk;
}

CALVENDRIO_AAX_EXPORT CalvendrioAaxResult ACFGetClassFactory (void*, const void*, const void*, void** factory)
{
    if (factory == nullptr)
        return calvendrioAaxBadArgument;

    *factory = nullptr;
    return calvendrioAaxNoSuchClass;
}

CALVENDRIO_AAX_EXPORT CalvendrioAaxResult ACFRegisterPlugin (void*, const CalvendrioAaxPlugin** plugin)
{
    if (plugin == nullptr)
        return calvendrioAaxBadArgument;

    *plugin = nullptr;

    // Checked before the describer is made, because building it creates a processor, which needs
    // JUCE running.
    if (startCount == 0)
        return calvendrioAaxNotStarted;

    if (describer == nullptr)
        describer = std::make_unique<AaxPluginDescriber>();

    *plugin = &describer->getPlugin();
    return calvendrioAaxOk;
}

CALVENDRIO_AAX_EXPORT CalvendrioAaxResult ACFRegisterComponent (void*, uint32_t index,
                                                                const CalvendrioAaxComponent** component)
{
    if (component == nullptr)
        return calvendrioAaxBadArgument;

    *component = nullptr;

    if (startCount == 0)
        return calvendrioAaxNotStarted;

    if (describer == nullptr)
        describer = std::make_unique<AaxPluginDescriber>();

    *component = describer->getComponent (index);
    return *component != nullptr ? calvendrioAaxOk : calvendrioAaxNoSuchComponent;
}

CALVENDRIO_AAX_EXPORT CalvendrioAaxResult ACFGetSDKVersion (uint64_t* version)
{
    if (version == nullptr)
        return calvendrioAaxBadArgument;

    *version = CALVENDRIO_AAX_INTERFACE_VERSION;
    return calvendrioAaxOk;
}

CALVENDRIO_AAX_EXPORT CalvendrioAaxResult ACFCanUnloadNow (void*)
{
    return startCount == 0 ? calvendrioAaxOk : calvendrioAaxStillInUse;
}
