#pragma once

#include <string>

class Calvendrio2AudioProcessor;

// One "--set NAME_OR_INDEX=VALUE" applied through the processor's own
// setParameter, so the links between parameters act as they do in a host.
//
// By name (long or short, case, blanks and hyphens ignored: "Delay Time 1",
// "delaytime1", "pingpong"), the value is in the parameter's own unit: ms, Hz,
// dB, %, or 0/1 (also on/off) for a switch. A synced delay time also takes a
// division ("1/8.", "1/4 T"); given milliseconds instead, it turns Tempo Sync
// off first and says so in the note. By index 0..17 the value is normalised,
// 0 to 1.
struct SettingResult
{
    bool ok = false;
    std::string error; // why it was refused
    std::string note;  // something the user should know although it worked
};

SettingResult applySetting (Calvendrio2AudioProcessor& processor, const std::string& setting);
