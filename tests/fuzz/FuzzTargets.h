#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Each fuzz target turns one input into a finding: empty when the plug-in
// handled the input as it must, otherwise what went wrong. libFuzzer's entry
// point aborts on a finding so the input is kept; the regression test replays
// the saved inputs and reports findings as failures. Crashes and sanitizer
// reports need no finding: they end the run by themselves.
namespace fuzztargets
{
// A host state chunk handed to a real processor's setStateInformation.
std::string stateChunk (const std::uint8_t* data, std::size_t size);

// Text typed into a host's parameter field: parseValue and parseDivision of
// the plug-in's parameter manager and of a manager holding one parameter of
// every kind. Engine only.
std::string valueText (const std::uint8_t* data, std::size_t size);

// Clipboard text handed to loadPresetText.
std::string presetText (const std::uint8_t* data, std::size_t size);

// A preset file's bytes handed to loadPresetFile.
std::string presetFile (const std::uint8_t* data, std::size_t size);
} // namespace fuzztargets
