// The description interface of the AAX stand-in: what a host learns from the
// seven component entry points. Plain C so that a host (or a test) reads it
// through dlopen without JUCE. Every declaration here is our own; it carries
// the same facts that JUCE's AAX wrapper hands to Avid's SDK.
#ifndef CALVENDRIO_AAX_DESCRIPTION_H
#define CALVENDRIO_AAX_DESCRIPTION_H

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

// Version of this interface, answered by ACFGetSDKVersion.
#define CALVENDRIO_AAX_INTERFACE_VERSION ((uint64_t) 0x0001000000000000ULL)

    typedef int32_t CalvendrioAaxResult;

    enum
    {
        calvendrioAaxOk = 0,
        calvendrioAaxNotStarted = -1,      // ACFStartup has not run
        calvendrioAaxBadArgument = -2,     // a null pointer where an answer was to go
        calvendrioAaxNoSuchComponent = -3, // component index past the last one
        calvendrioAaxNoSuchClass = -4,     // the stand-in makes no processing classes
        calvendrioAaxStillInUse = -5       // ACFCanUnloadNow before ACFShutdown
    };

    // One component per accepted main layout.
    typedef struct CalvendrioAaxComponent
    {
        uint32_t manufacturerId;   // four-character code, as an integer
        uint32_t productId;        // four-character code, as an integer
        uint32_t typeIdNative;     // plug-in type ID for real-time processing
        uint32_t typeIdAudioSuite; // plug-in type ID for offline processing
        int32_t inputChannels;
        int32_t outputChannels;
        const char* inputLayout; // JUCE's name of the channel set, e.g. "Mono"
        const char* outputLayout;
        int32_t canBypass;         // 1: the host may bypass the plug-in
        int32_t supportsMultiMono; // 1: the host may run it once per channel
    } CalvendrioAaxComponent;

    typedef struct CalvendrioAaxPlugin
    {
        const char* effectId; // reverse-domain identifier
        const char* manufacturerName;
        const char* const* packageNames; // description first, then the name
        uint32_t numPackageNames;
        const char* const* effectNames; // the plug-in name first
        uint32_t numEffectNames;
        uint32_t packageVersion; // the version code
        uint32_t category;       // category bits; 0x10 is delay
        uint32_t numComponents;
    } CalvendrioAaxPlugin;

    // The seven entry points. `host` is the host's context; the stand-in keeps no
    // use for it and accepts null.
    CalvendrioAaxResult ACFStartup (void* host);
    CalvendrioAaxResult ACFShutdown (void* host);
    CalvendrioAaxResult ACFGetClassFactory (void* host, const void* classId, const void* interfaceId,
                                            void** factory);
    CalvendrioAaxResult ACFRegisterPlugin (void* host, const CalvendrioAaxPlugin** plugin);
    CalvendrioAaxResult ACFRegisterComponent (void* host, uint32_t index,
                                              const CalvendrioAaxComponent** component);
    CalvendrioAaxResult ACFGetSDKVersion (uint64_t* version);
    CalvendrioAaxResult ACFCanUnloadNow (void* host);

#ifdef __cplusplus
}
#endif

#endif
