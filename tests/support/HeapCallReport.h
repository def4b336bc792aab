#pragma once

#include <string>

// Prints every heap call the counting allocator recorded (see
// AllocationCounter.h), by who made it and from where:
// - the plug-in's own processing: anything beneath our processBlock;
// - the format wrapper around it: other code in the plug-in's binary (JUCE's
//   VST3, VST2 or LV2 wrapper, and the dynamic loader when the binary's
//   thread-local storage is first touched on a thread);
// - the host: frames of the test program's JUCE hosting classes only.
// Each line starts with `tag`. Returns the number of heap calls made in the
// plug-in's binary, its own processing and its wrapper together: the audio
// thread must see none of them.
long reportHeapCalls (const char* tag, const std::string& pluginBinary);
