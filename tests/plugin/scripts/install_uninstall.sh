#!/usr/bin/env bash
# scripts/install puts each format into the user's folders; scripts/uninstall
# takes out exactly that, leaving what was there before. Runs in a scratch HOME.
# Usage: install_uninstall.sh REPOSITORY BUILD_FOLDER SCRATCH_FOLDER
set -euo pipefail
repository="$1" build="$2" scratch="$3"

rm -rf "$scratch" && mkdir -p "$scratch"
export HOME="$scratch"
unset XDG_DATA_HOME

fail()
{
    echo "FAIL: $1"
    find "$HOME" | sort
    exit 1
}

listing() { (cd "$HOME" && find . | sort); }

installed=(".vst3/Calvendrio 2.vst3" ".vst/Calvendrio 2.so" ".lv2/Calvendrio 2.lv2/manifest.ttl"
    ".lv2/Calvendrio 2.lv2/dsp.ttl" ".local/bin/calvendrio2")

# Into an empty home: afterwards the home is empty again.
"$repository/scripts/install" --from "$build" > /dev/null
for item in "${installed[@]}"; do
    [[ -e "$HOME/$item" ]] || fail "install left out $item"
done
[[ -x "$HOME/.local/bin/calvendrio2" ]] || fail "the standalone app is not executable"
"$repository/scripts/install" --from "$build" > /dev/null || fail "a second install failed"
"$repository/scripts/uninstall" > /dev/null
[[ "$(listing)" == "." ]] || fail "uninstall left files behind"

# Beside plug-ins of other makers: those and their folders stay.
mkdir -p "$HOME/.vst3/Other.vst3" "$HOME/.lv2" "$HOME/.local/share/other"
touch "$HOME/.vst3/Other.vst3/plugin.so" "$HOME/.local/share/other/settings"
before="$(listing)"
"$repository/scripts/install" --from "$build" > /dev/null
"$repository/scripts/uninstall" > /dev/null
[[ "$(listing)" == "$before" ]] || fail "uninstall touched what it had not installed"

"$repository/scripts/uninstall" | grep -q "nothing to uninstall" || fail "a second uninstall did something"
echo "install and uninstall are exact"
