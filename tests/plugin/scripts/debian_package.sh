#!/usr/bin/env bash
# The Debian package as a user meets it: CPack builds it from this build's
# install rules; its name, control fields and file list are checked, lintian
# finds no error in it, and, unpacked into a scratch root, its plug-ins load
# and play in the same host tests that load the build's own binaries, and its
# renderer renders what the build's renderer renders.
# Usage: debian_package.sh BUILD_FOLDER SCRATCH_FOLDER VERSION LV2_URI HOST_TESTS LV2_TESTS RENDERER INPUT_WAV
set -euo pipefail
build="$1" scratch="$2" version="$3" lv2_uri="$4" host_tests="$5" lv2_tests="$6" renderer="$7" input="$8"

rm -rf "$scratch" && mkdir -p "$scratch/home"
export HOME="$scratch/home"
failures=0
fail()
{
    echo "FAIL: $1"
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch/cpack" > "$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
}
architecture=$(dpkg --print-architecture)
package="$scratch/cpack/calvendrio2_${version}_${architecture}.deb"
[[ -f "$package" ]] || {
    ls "$scratch/cpack"
    echo "FAIL: no $(basename "$package")"
    exit 1
}

# Control fields.
field() { dpkg-deb --field "$package" "$1"; }
[[ "$(field Package)" == calvendrio2 ]] || fail "Package is $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version is $(field Version)"
[[ "$(field Architecture)" == "$architecture" ]] || fail "Architecture is $(field Architecture)"
[[ "$(field Section)" == sound ]] || fail "Section is $(field Section)"
[[ "$(field Maintainer)" == '"Velderwerk, Inc." <support@velderwerk.example.com>' ]] ||
    fail "Maintainer is $(field Maintainer)"
# What dpkg-shlibdeps found the binaries link: the C and C++ runtimes, the
# codecs the renderer reads and the libraries the editor draws with.
depends=$(field Depends | sed 's/ *([^)]*)//g; s/, */\n/g')
for library in libc6 libstdc++6 libgcc-s1 libflac12 libvorbisfile3 libfreetype6 libasound2; do
    grep -qxF "$library" <<< "$depends" || fail "Depends lacks $library: $(field Depends)"
done

# Every file with its mode and owner: plug-ins where Linux hosts look, the
# programs under the names scripts/install gives them, Debian's documents.
expected="$scratch/expected-files" listed="$scratch/listed-files"
# The VST3 bundle names the machine's architecture as JUCE does (x86_64-linux).
vst3_contents=$(basename "$(dirname "$(find "$build/Calvendrio2_artefacts" -path '*.vst3/Contents/*/*.so' | head -1)")")
sed "s/@VST3_CONTENTS@/$vst3_contents/" > "$expected" << 'LIST'
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/calvendrio-render
-rwxr-xr-x root/root ./usr/bin/calvendrio2
drwxr-xr-x root/root ./usr/lib/
drwxr-xr-x root/root ./usr/lib/lv2/
drwxr-xr-x root/root ./usr/lib/lv2/Calvendrio 2.lv2/
-rw-r--r-- root/root ./usr/lib/lv2/Calvendrio 2.lv2/dsp.ttl
-rw-r--r-- root/root ./usr/lib/lv2/Calvendrio 2.lv2/libCalvendrio 2.so
-rw-r--r-- root/root ./usr/lib/lv2/Calvendrio 2.lv2/manifest.ttl
-rw-r--r-- root/root ./usr/lib/lv2/Calvendrio 2.lv2/ui.ttl
drwxr-xr-x root/root ./usr/lib/lxvst/
-rw-r--r-- root/root ./usr/lib/lxvst/Calvendrio 2.so
drwxr-xr-x root/root ./usr/lib/vst3/
drwxr-xr-x root/root ./usr/lib/vst3/Calvendrio 2.vst3/
drwxr-xr-x root/root ./usr/lib/vst3/Calvendrio 2.vst3/Contents/
drwxr-xr-x root/root ./usr/lib/vst3/Calvendrio 2.vst3/Contents/@VST3_CONTENTS@/
-rw-r--r-- root/root ./usr/lib/vst3/Calvendrio 2.vst3/Contents/@VST3_CONTENTS@/Calvendrio 2.so
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/calvendrio2/
-rw-r--r-- root/root ./usr/share/doc/calvendrio2/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/calvendrio2/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/calvendrio-render.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/calvendrio2.1.gz
LIST
# dpkg-deb lists mode, owner, size, date, time, then the path (which may hold blanks).
dpkg-deb --contents "$package" | sed -E 's/^([^ ]+) +([^ ]+) +[^ ]+ +[^ ]+ +[^ ]+ +(.*)$/\1 \2 \3/' |
    LC_ALL=C sort -k3 > "$listed"
diff -u <(LC_ALL=C sort -k3 "$expected") "$listed" || fail "the package holds other files than expected (diff above)"

# lintian: what it finds is shown, errors fail. (CPack calls ldconfig after
# installing any library under usr/lib, plug-ins included: a warning.)
lintian_status=0
lintian --fail-on error "$package" > "$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v "not recommended" "$scratch/lintian.log" || true
((lintian_status == 0)) || fail "lintian reports errors (above)"

# Unpacked: the plug-ins load and sound as the build's do.
root="$scratch/root"
dpkg-deb --extract "$package" "$root"
for program in "$root/usr/bin/calvendrio2" "$root/usr/bin/calvendrio-render"; do
    if ldd "$program" | grep -q "not found"; then
        fail "$program needs a library this machine lacks: $(ldd "$program" | grep "not found")"
    fi
done

export CALVENDRIO_TEST_VST3="$root/usr/lib/vst3/Calvendrio 2.vst3"
export CALVENDRIO_TEST_VST2="$root/usr/lib/lxvst/Calvendrio 2.so"
export CALVENDRIO_TEST_LV2="$root/usr/lib/lv2/Calvendrio 2.lv2"
"$host_tests" --gtest_brief=1 \
    --gtest_filter='Formats/HostedIdentity.*:Formats/HostedParameters.*:Formats/HostedAudio.*:Formats/HostedState.*:Vst2Effect.*' ||
    fail "the JUCE host tests fail on the packaged plug-ins"
"$lv2_tests" --gtest_brief=1 || fail "the lilv host tests fail on the packaged LV2 bundle"
"$(dirname "$0")/lv2info_bundle.sh" "$CALVENDRIO_TEST_LV2" "$lv2_uri" > /dev/null ||
    fail "lv2info does not accept the packaged LV2 bundle"

render_options=(--preset "Quarter Pong" --set Mix=40 --bpm 96 --tail 0.5)
"$renderer" "$input" "$scratch/built.wav" "${render_options[@]}" > /dev/null
"$root/usr/bin/calvendrio-render" "$input" "$scratch/packaged.wav" "${render_options[@]}" > /dev/null ||
    fail "the packaged renderer does not render"
cmp -s "$scratch/built.wav" "$scratch/packaged.wav" || fail "the packaged renderer renders other bytes"

if ((failures > 0)); then
    exit 1
fi
echo "the Debian package $(basename "$package") unpacks, loads, renders and passes lintian"
