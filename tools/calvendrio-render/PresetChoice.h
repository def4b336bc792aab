#pragma once

#include <string>

class Calvendrio2AudioProcessor;

// "--preset NAME|FILE": a factory preset by its name, with or without its
// number (case, blanks and hyphens ignored: "02 - Quarter Pong", "Quarter
// Pong", "quarterpong", 2), or a .vwpreset file. Loaded through
// the processor's own preset operations, Mix included. Returns an error
// message, empty when the preset was loaded.
std::string applyPreset (Calvendrio2AudioProcessor& processor, const std::string& nameOrFile);
