#pragma once

// The nine factory presets, compiled into the plug-in from resources/presets.
// Each resource is the full text of a preset document followed by one zero
// byte that its size does not count.

constexpr int kNumFactoryPresets = 9;

// The resource names in factory-bank order: the source file names with spaces
// and the dot turned into underscores, hyphens dropped and an underscore in
// front ("01 - Two Eighths.vwpreset" is _01__Two_Eighths_vwpreset).
extern const char* const embeddedResourceNames[kNumFactoryPresets];

// Looks a resource up by name through a 31-multiplier hash of its bytes, as
// JUCE's generated binary data does. Returns the bytes and sets dataSizeInBytes,
// or returns null and sets it to 0 for a null, empty or unknown name.
const char* getEmbeddedResource (const char* resourceNameUtf8, int& dataSizeInBytes);
