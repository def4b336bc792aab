#!/usr/bin/env bash
# jalv must load the LV2 plug-in on a JACK server (dummy backend) and run it:
# a metronome feeds its inputs and its outputs are recorded and must carry
# sound. Every process this script starts is stopped again, also on failure.
# Usage: jalv_on_jack.sh LV2_BUNDLE URI SCRATCH_FOLDER
set -euo pipefail
bundle="$1" uri="$2" scratch="$3"

rm -rf "$scratch" && mkdir -p "$scratch"
export LV2_PATH="$(dirname "$bundle")"
export HOME="$scratch"
export JACK_DEFAULT_SERVER="calvendrio-test-$$"
export JACK_NO_AUDIO_RESERVATION=1
# A client that finds no server fails at once instead of starting one of its own.
export JACK_NO_START_SERVER=1

started=()
# Last started, first stopped, each waited for: a JACK server stopped while its
# clients are still leaving can die before it takes its name out of the
# machine-wide registry, and that registry holds only eight names.
stop_all()
{
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
}
trap stop_all EXIT

fail()
{
    echo "FAIL: $1"
    for log in "$scratch"/*.log; do
        echo "--- $log"
        cat "$log"
    done
    exit 1
}

timeout -k 5 60 jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$scratch/jackd.log" 2>&1 &
started+=($!)
timeout -k 5 15 jack_wait -w -t 10 > /dev/null || fail "the JACK server did not start"

# jalv reads commands from its standard input and quits at its end; the sleep
# keeps it open for the recording.
(sleep 6) | timeout -k 5 30 jalv -x -n calvendrio "$uri" > "$scratch/jalv.log" 2>&1 &
started+=($!)
timeout -k 5 30 jack_metro -n metronome -b 240 > "$scratch/metronome.log" 2>&1 &
started+=($!)

for _ in $(seq 50); do
    ports=$(timeout -k 2 5 jack_lsp 2>/dev/null || true)
    if grep -q '^calvendrio:audio_out_2$' <<< "$ports" && grep -q '^metronome:' <<< "$ports"; then
        break
    fi
    sleep 0.1
done
for port in audio_in_1 audio_in_2 audio_out_1 audio_out_2; do
    grep -q "^calvendrio:$port\$" <<< "$ports" || fail "jalv registered no port calvendrio:$port"
done

click=$(grep '^metronome:' <<< "$ports" | head -1)
timeout -k 2 10 jack_connect "$click" calvendrio:audio_in_1 || fail "cannot connect the metronome"
timeout -k 2 10 jack_connect "$click" calvendrio:audio_in_2 || fail "cannot connect the metronome"

timeout -k 5 10 jack_rec -f "$scratch/output.wav" -d 2 calvendrio:audio_out_1 calvendrio:audio_out_2 \
    > "$scratch/record.log" 2>&1 || fail "recording the plug-in's output failed"

peak=$(python3 - "$scratch/output.wav" <<'PY'
import array, sys, wave
with wave.open(sys.argv[1]) as recording:
    samples = array.array("h", recording.readframes(recording.getnframes()))
print(max((abs(s) for s in samples), default=0))
PY
)
((peak > 0)) || fail "the plug-in's output stayed silent"
# jalv writes its log when it ends.
stop_all
started=()
grep -q "Sample rate:  48000 Hz" "$scratch/jalv.log" || fail "jalv did not run at 48000 Hz"
echo "jalv ran the plug-in on JACK (output peak $peak)"
