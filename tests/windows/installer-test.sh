#!/usr/bin/env bash
# The Windows installer as a user's machine meets it, under Wine: a silent
# install puts every file where it belongs and lists the program among the
# installed ones; the installed VST3 loads in a host; a preset saves into the
# machine-wide preset folder and the installed renderer plays it; the silent
# uninstall takes away exactly what the install put there (the user's preset
# stays).
#
#   installer-test.sh WINEPREFIX SETUP.EXE HOST_TESTS.EXE VST3_MODULE VST2_DLL RENDERER.EXE INPUT.WAV
set -euo pipefail

prefix="$1" setup="$2" host="$3" vst3="$4" vst2="$5" renderer="$6" input="$7"
here="$(cd "$(dirname "$0")" && pwd)"
drive="$prefix/drive_c"
work="$(dirname "$setup")/installer-test"
rm -rf "$work"
mkdir -p "$work"

wine_run() { "$here/wine-run.sh" "$prefix" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# Whatever the outcome, the shared prefix is left as the run found it.
program_folder="$drive/Program Files/Velderwerk/Calvendrio 2"
leave_prefix_clean()
{
    if [[ -e "$program_folder/Uninstall.exe" ]]; then
        wine_run "$program_folder/Uninstall.exe" /S _?="C:\Program Files\Velderwerk\Calvendrio 2" > /dev/null 2>&1 || true
    fi
    rm -rf "$drive/ProgramData/Velderwerk" "$drive/Plugins" "$drive/Program Files/Velderwerk" \
        "$drive/Program Files/Common Files/VST3"
}
trap leave_prefix_clean EXIT

# A VST2 folder of the user's own, which does not exist yet: the uninstaller
# must take it away again, and its parent with it. (A path without blanks:
# Wine quotes an argument with blanks whole, which hides it from NSIS's option
# reader; on Windows one types /VST2DIR="C:\Audio Plugins".)
vst2_folder='C:\Plugins\VST2'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Calvendrio2'
presets="$drive/ProgramData/Velderwerk/Clv2/Presets/User"

snapshot() # file: every file and folder an install may touch, one path a line
{
    (cd "$drive" && { find "Program Files" "ProgramData" "Plugins" 2> /dev/null || true; } | LC_ALL=C sort) > "$1"
}

[[ ! -e "$drive/Plugins" ]] || fail "a folder of an earlier run is left in the prefix"
[[ ! -e "$presets" ]] || fail "the preset folder exists before the install"
snapshot "$work/before"

wine_run "$setup" /S "/VST2DIR=$vst2_folder" || fail "the silent install failed ($?)"

installed_vst3="$drive/Program Files/Common Files/VST3/Calvendrio 2.vst3/Contents/x86_64-win/Calvendrio 2.vst3"
installed_vst2="$drive/Plugins/VST2/Calvendrio 2.dll"
cmp "$vst3" "$installed_vst3" || fail "the VST3 is not in the common VST3 folder"
cmp "$vst2" "$installed_vst2" || fail "the VST2 is not in the chosen folder"
cmp "$renderer" "$program_folder/calvendrio-render.exe" || fail "the renderer is not in the program folder"
[[ -f "$program_folder/Uninstall.exe" ]] || fail "no uninstaller"
[[ -d "$presets" ]] || fail "no machine-wide preset folder"
echo "files in place"

listing="$(wine_run reg query "$uninstall_key" 2> /dev/null | tr -d '\r')" || fail "not among the installed programs"
for entry in "DisplayName.*Calvendrio 2" "DisplayVersion.*2\.1\.2" "Publisher.*Velderwerk, Inc\." \
    'UninstallString.*"C:\\Program Files\\Velderwerk\\Calvendrio 2\\Uninstall\.exe"' "QuietUninstallString.*/S"; do
    grep -Eq "$entry" <<< "$listing" || fail "the installed-programs entry lacks $entry: $listing"
done
echo "listed among the installed programs"

CALVENDRIO_INSTALLED_VST3='C:\Program Files\Common Files\VST3\Calvendrio 2.vst3\Contents\x86_64-win\Calvendrio 2.vst3' \
    wine_run "$host" --gtest_filter='InstalledPlugin.*' 2>&1 | tee "$work/host.log" | grep -E "^\[ +(OK|FAILED|SKIPPED) " || true
grep -q "^\[       OK \] InstalledPlugin" "$work/host.log" || fail "the installed VST3 did not load and run (see $work/host.log)"

# A Windows program (not the test's own Linux side) writes the preset into the
# folder, as the plug-in's Save does, and the installed renderer reads it back.
cp "$here/../../resources/presets/02 - Quarter Pong.vwpreset" "$work/saved.vwpreset"
wine_run cmd.exe /c copy "Z:${work//\//\\}\\saved.vwpreset" 'C:\ProgramData\Velderwerk\Clv2\Presets\User\My Pong.vwpreset' > /dev/null \
    || fail "a preset cannot be saved into the machine-wide folder"
[[ -f "$presets/My Pong.vwpreset" ]] || fail "the saved preset is not in the preset folder"
wine_run "$program_folder/calvendrio-render.exe" "$input" "$work/pong.wav" \
    --preset 'C:\ProgramData\Velderwerk\Clv2\Presets\User\My Pong.vwpreset' > /dev/null \
    || fail "the installed renderer cannot play the saved preset"
echo "a preset saves and plays"

wine_run "$program_folder/Uninstall.exe" /S || fail "the silent uninstall failed ($?)"
# The uninstaller runs on from a copy of itself: wait until it is done (its
# last step takes the program off the list).
listed=1
for _ in $(seq 1 60); do
    if [[ ! -e "$program_folder/Uninstall.exe" ]] && ! wine_run reg query "$uninstall_key" > /dev/null 2>&1; then
        listed=0
        break
    fi
    sleep 0.5
done
[[ $listed -eq 0 ]] || fail "still among the installed programs a minute after the uninstall"

snapshot "$work/after"
# What stays is the user's preset and the folders holding it.
{
    cat "$work/before"
    printf '%s\n' ProgramData/Velderwerk ProgramData/Velderwerk/Clv2 ProgramData/Velderwerk/Clv2/Presets \
        ProgramData/Velderwerk/Clv2/Presets/User "ProgramData/Velderwerk/Clv2/Presets/User/My Pong.vwpreset"
} | LC_ALL=C sort > "$work/expected"
diff "$work/expected" "$work/after" || fail "the uninstall left or took other files than the install put there"
echo "the uninstall removed exactly what the install put there"
