#pragma once

#include <string>

// Prints every heap call the audio thread made inside the host's processBlock,
// by who made it and from where:
// - the plug-in's own processing: anything beneath our processBlock. These
//   fail the soak.
// - JUCE's VST3 wrapper in the plug-in: other code in the plug-in's binary.
//   JUCE 7.0.5's wrapper copies each input bus's channel mapping, a
//   std::vector, in every process call (ClientBufferMapperData::
//   setUpInputChannels, juce_VST3Common.h: "const auto mapping =
//   map[busIndex];"), one new and one delete per block; and the dynamic loader
//   allocates the wrapper's thread-local storage on its first use on the audio
//   thread. Not ours to fix, so they are listed rather than failed, where
//   nobody can mistake them for ours or forget them.
// - the host: frames of this harness's JUCE hosting classes only.
// Returns false when the plug-in's own processing made any heap call.
bool reportHeapCalls (long totalCalls, const std::string& pluginBinary);
