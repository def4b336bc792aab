#!/usr/bin/env bash
# Makes the build tree's Wine prefix and keeps one Wine server running for the
# test run (start), or shuts that server down so that nothing is left behind
# (stop). CTest runs these as the setup and cleanup of every Wine test.
#
#   wine-prefix.sh start|stop WINEPREFIX
set -euo pipefail

export WINEPREFIX="$2"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

if [[ -x /usr/lib/wine/wine64 ]]; then
    wine=/usr/lib/wine/wine64
    wineserver=/usr/lib/wine/wineserver64
else
    wine=wine64
    wineserver=wineserver
fi

case "$1" in
    start)
        # The server and Wine's own services stay behind, so they must not
        # hold on to CTest's output: they get a log file instead.
        mkdir -p "$WINEPREFIX"
        log="$WINEPREFIX/start.log"
        # (It refuses to start a second time while one runs: that one serves.)
        "$wineserver" -p < /dev/null > "$log" 2>&1 || true
        if [[ ! -e "$WINEPREFIX/system.reg" ]]; then
            "$wine" wineboot.exe --init < /dev/null >> "$log" 2>&1
        fi
        "$wine" cmd.exe /c exit 0 < /dev/null >> "$log" 2>&1
        ;;
    stop)
        "$wineserver" -k 2> /dev/null || true
        ;;
    *)
        echo "usage: $0 start|stop WINEPREFIX" >&2
        exit 2
        ;;
esac
