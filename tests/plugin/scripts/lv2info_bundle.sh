#!/usr/bin/env bash
# lilv's lv2info must find the bundle under its stable URI, with the plug-in's
# name, maker, preset and ports; the parameters must be declared with their
# names, one distinct URI each.
# Usage: lv2info_bundle.sh LV2_BUNDLE URI
set -euo pipefail
bundle="$1" uri="$2"

export LV2_PATH="$(dirname "$bundle")"
output=$(timeout 30 lv2info "$uri" 2>&1) || {
    echo "$output"
    echo "FAIL: lv2info does not know $uri"
    exit 1
}

failures=0
expect()
{
    for text in "$@"; do
        if ! grep -qF -- "$text" <<< "$output"; then
            echo "FAIL: lv2info shows no $text"
            failures=$((failures + 1))
        fi
    done
}

expect "Name:              Calvendrio 2" "Author:            Velderwerk, Inc." \
    "Author Homepage:   https://velderwerk.example.com" "Default" \
    "Extension Data:    http://lv2plug.in/ns/ext/state#interface"

# Audio ports: two inputs and two outputs, left and right.
for symbol in audio_in_1 audio_in_2 audio_out_1 audio_out_2; do
    expect "Symbol:      $symbol"
done
audio_inputs=$( (grep -A1 'lv2core#AudioPort' <<< "$output" || true) | grep -c 'lv2core#InputPort' || true)
audio_outputs=$( (grep -A1 'lv2core#AudioPort' <<< "$output" || true) | grep -c 'lv2core#OutputPort' || true)
if [[ "$audio_inputs" != 2 || "$audio_outputs" != 2 ]]; then
    echo "FAIL: $audio_inputs audio inputs and $audio_outputs audio outputs, expected 2 and 2"
    failures=$((failures + 1))
fi

# The parameters live in dsp.ttl as lv2:Parameter with a label each.
dsp="$bundle/dsp.ttl"
names=("Input Drive" "High Cut" "Low Cut" "Saturation" "LFO Rate" "LFO Depth" "Delay Time" "--"
    "Feedback" "Mix" "Output Level" "x2 Time" "Tempo Sync" "Loop" "Reverse" "Ping-Pong" "Mode" "Width")
parameter_count=$(grep -c 'a lv2:Parameter' "$dsp" || true)
distinct_subjects=$( (grep -B1 'a lv2:Parameter' "$dsp" || true) | (grep '^plug:' || true) | sort -u | wc -l)
if [[ "$parameter_count" != 18 || "$distinct_subjects" != 18 ]]; then
    echo "FAIL: $parameter_count parameters with $distinct_subjects distinct URIs, expected 18 and 18"
    failures=$((failures + 1))
fi
for name in "${names[@]}"; do
    if ! grep -qF "rdfs:label \"$name\" ;" "$dsp"; then
        echo "FAIL: no parameter named $name"
        failures=$((failures + 1))
    fi
done

if ((failures > 0)); then
    echo "$output"
    exit 1
fi
echo "lv2info accepts the bundle"
