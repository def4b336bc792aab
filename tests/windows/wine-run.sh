#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, in the build tree's own Wine
# prefix (tests/windows/wine-prefix.sh makes it):
#
#   wine-run.sh WINEPREFIX PROGRAM [ARGUMENTS...]
#
# Without a display it starts a virtual X server: under Wine, JUCE delivers no
# timer and no asynchronous message without one, and parameter notifications
# and state checks would quietly fail.
set -euo pipefail

export WINEPREFIX="$1"
shift
export WINEDEBUG=-all
# No offers to install Wine's .NET and HTML engines.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [[ -x /usr/lib/wine/wine64 ]]; then
    wine=/usr/lib/wine/wine64
else
    wine=wine64
fi

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$wine" "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$@"
