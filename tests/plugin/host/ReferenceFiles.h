#pragma once

#include "PluginPaths.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace calvendrio_test
{
// The files the reference renderer wrote from the processor itself.
inline juce::File referenceFile (const juce::String& name)
{
    return juce::File (paths::referenceFolder).getChildFile (name);
}

// One row of parameters.tsv: what a fresh processor shows of a parameter.
struct ReferenceParameter
{
    juce::String name;
    float defaultValue = 0.0f, value = 0.0f;
    juce::String text;
};

inline std::vector<ReferenceParameter> referenceParameters()
{
    std::vector<ReferenceParameter> rows;
    juce::StringArray lines;
    lines.addLines (referenceFile ("parameters.tsv").loadFileAsString());

    for (const auto& line : lines)
    {
        const auto fields = juce::StringArray::fromTokens (line, "\t", "");
        if (fields.size() == 4)
            rows.push_back ({ fields[0], fields[1].getFloatValue(), fields[2].getFloatValue(), fields[3] });
    }
    return rows;
}
} // namespace calvendrio_test
