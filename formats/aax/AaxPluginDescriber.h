#pragma once

#include "CalvendrioAaxDescription.h"

#include <string>
#include <vector>

// Builds the stand-in's description the way JUCE's AAX wrapper describes a
// plug-in: it creates one processor, offers it every main input/output format
// the wrapper knows, keeps one component per accepted pair, and deletes the
// processor again. The C structures point into this object, which owns every
// text they show.
class AaxPluginDescriber
{
public:
    AaxPluginDescriber();

    const CalvendrioAaxPlugin& getPlugin() const noexcept { return plugin; }
    const CalvendrioAaxComponent* getComponent (uint32_t index) const noexcept;

private:
    struct Layout
    {
        std::string input, output;
    };

    std::vector<std::string> packageNameTexts, effectNameTexts;
    std::vector<const char*> packageNames, effectNames;
    std::vector<Layout> layoutNames;
    std::vector<CalvendrioAaxComponent> components;
    CalvendrioAaxPlugin plugin{};
};
