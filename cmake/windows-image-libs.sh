#!/usr/bin/env bash
# Makes static libpng and libjpeg for MinGW from Debian's own source packages
# (Debian packages neither for MinGW) and installs them into PREFIX. Debian's
# JUCE leaves its bundled copies out, so the Windows build needs these.
#
#   windows-image-libs.sh TOOLCHAIN_FILE WORK_FOLDER PREFIX JOBS
#
# Needs the source entries that scripts/setup --windows adds.
set -euo pipefail

toolchain="$1"
work="$2"
prefix="$3"
jobs="$4"

mkdir -p "$work/sources" "$prefix"
cd "$work/sources"

# The newest source version the archive still serves: a version listed in the
# index may already be gone from the mirror.
fetch() # package
{
    local package="$1" version
    for version in $(apt-cache showsrc --only-source "$package" | sed -n 's/^Version: //p' | sort -r -V); do
        if apt-get source -q --only-source "$package=$version" > "$work/$package.log" 2>&1; then
            return 0
        fi
    done
    echo "cannot fetch the source package $package (scripts/setup --windows adds the source entries)" >&2
    cat "$work/$package.log" >&2
    return 1
}

source_folder() # package
{
    find . -maxdepth 1 -type d -name "$1-*" | sort | tail -n 1
}

# Builds only the static library target: the libraries' own programs are not needed.
build() # name source-folder target cmake-options...
{
    local name="$1" source="$2" target="$3"
    shift 3
    cmake -S "$source" -B "$work/build-$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" > "$work/$name.configure.log"
    cmake --build "$work/build-$name" --parallel "$jobs" --target "$target" > "$work/$name.build.log"
}

[[ -n "$(source_folder libjpeg-turbo)" ]] || fetch libjpeg-turbo
[[ -n "$(source_folder libpng1.6)" ]] || fetch libpng1.6

mkdir -p "$prefix/include" "$prefix/lib"

jpeg_source="$(source_folder libjpeg-turbo)"
build jpeg "$jpeg_source" jpeg-static -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_ARITH_DEC=OFF -DWITH_ARITH_ENC=OFF
# JUCE reads JPEG files with libjpeg's internals in view (JPEG_INTERNALS):
# jpegint.h goes along with the public headers.
cp "$jpeg_source"/{jpeglib.h,jmorecfg.h,jerror.h,jpegint.h} "$work/build-jpeg/jconfig.h" "$prefix/include/"
cp "$work/build-jpeg/libjpeg.a" "$prefix/lib/"
# JUCE includes jpeglib.h inside a namespace of its own, after windows.h, and
# wants `boolean` declared there too; jconfig.h declares it only when rpcndr.h
# has not. The type is the same either way (unsigned char).
sed -i '/#ifndef __RPCNDR_H__/{N;N;s/#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' \
    "$prefix/include/jconfig.h"
grep -qx 'typedef unsigned char boolean;' "$prefix/include/jconfig.h"

png_source="$(source_folder libpng1.6)"
build png "$png_source" png_static -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
cp "$png_source"/{png.h,pngconf.h} "$work/build-png/pnglibconf.h" "$prefix/include/"
cp "$work/build-png/libpng16.a" "$prefix/lib/libpng.a"

touch "$prefix/complete"
