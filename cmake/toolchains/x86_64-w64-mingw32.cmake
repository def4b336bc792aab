# Windows x64 from Debian's MinGW-w64 cross compilers, the posix-threads ones
# (std::thread and friends need them). Used by the windows preset.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CALVENDRIO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CALVENDRIO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CALVENDRIO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CALVENDRIO_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot (and the image libraries
# the build makes, cmake/windows-image-libs.sh); programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${CALVENDRIO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The build machine's pkg-config would hand over its own Linux libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${CALVENDRIO_MINGW_TRIPLE}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# libgcc, libstdc++ and winpthread linked in: the deliverables import nothing
# but Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
