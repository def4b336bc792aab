#!/usr/bin/env bash
# Ardour's VST3 and VST2 scanners (which share no code with JUCE) must load the
# built binaries and index them with the plug-in's identity.
# Usage: ardour_scanners.sh VST3_BUNDLE VST2_MODULE SCRATCH_FOLDER
set -euo pipefail
vst3_bundle="$1" vst2_module="$2" scratch="$3"

scanners=/usr/lib/ardour7
rm -rf "$scratch" && mkdir -p "$scratch"
# The scanners write their caches under the user's folders: keep them in scratch.
export HOME="$scratch" XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config"
export LD_LIBRARY_PATH="$scanners${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

failures=0
expect() # output description text...
{
    local output="$1" what="$2"
    shift 2
    for text in "$@"; do
        if ! grep -qF -- "$text" <<< "$output"; then
            echo "FAIL ($what): missing $text"
            failures=$((failures + 1))
        fi
    done
}

vst3_output=$(timeout 60 "$scanners/ardour-vst3-scanner" -f -v "$vst3_bundle" 2>&1) || {
    echo "$vst3_output"
    echo "FAIL: ardour-vst3-scanner rejected $vst3_bundle"
    exit 1
}
expect "$vst3_output" "VST3" \
    "FactoryInfo: 'Velderwerk, Inc.' 'https://velderwerk.example.com' 'support@velderwerk.example.com'" \
    "Class count: 2" \
    "Class: 0 'Calvendrio 2' 'Audio Module Class'" \
    "non-effect class: Component Controller Class" \
    'uid="5653544376643263616C76656E647269"' 'name="Calvendrio 2"' 'vendor="Velderwerk, Inc."' \
    'category="Fx|Delay"' 'version="2.1.2"' 'n_inputs="2"' 'n_outputs="2"' \
    'n_midi_inputs="0"' 'n_midi_outputs="0"'

vst2_output=$(timeout 60 "$scanners/ardour-vst-scanner" -f -v "$vst2_module" 2>&1) || {
    echo "$vst2_output"
    echo "FAIL: ardour-vst-scanner rejected $vst2_module"
    exit 1
}
# 1131832370 is "Cvd2" read as a big-endian number.
expect "$vst2_output" "VST2" \
    'id="1131832370"' 'name="Calvendrio 2"' 'creator="Velderwerk, Inc."' 'category="Effect"' \
    'n_inputs="2"' 'n_outputs="2"' 'n_midi_inputs="0"' 'is_instrument="0"' \
    'can_process_replace="1"' 'has_editor="1"'

if ((failures > 0)); then
    printf '%s\n' "--- VST3 scanner" "$vst3_output" "--- VST2 scanner" "$vst2_output"
    exit 1
fi
echo "both scanners accept the plug-ins"
