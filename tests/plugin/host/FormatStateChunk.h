#pragma once

#include "HostedFormats.h"

namespace calvendrio_test
{
// The plug-in's own state chunk inside a host's saved state of one format: the
// VST2 bank chunk, the VST3 component state (behind its VST2-compatible
// header, without the data JUCE's wrapper appends) or the LV2 state string.
// Empty if the saved state has another shape.
juce::MemoryBlock pluginChunkInHostState (FormatKind kind, const juce::MemoryBlock& hostState);
} // namespace calvendrio_test
