# Finds JUCE: Debian's packaged 7.0.5 by default, or a JUCE source folder given
# with -DCALVENDRIO_JUCE_DIR=/path/to/JUCE on platforms without the package.

set(CALVENDRIO_JUCE_DIR "" CACHE PATH "A JUCE source folder to use instead of the installed package")

if(CALVENDRIO_JUCE_DIR)
    add_subdirectory("${CALVENDRIO_JUCE_DIR}" "${CMAKE_BINARY_DIR}/juce" EXCLUDE_FROM_ALL)
else()
    find_package(JUCE 7.0.5 CONFIG REQUIRED)
endif()

# Debian builds JUCE without its bundled codecs, so anything that links
# juce_audio_formats links the system libraries instead. Debian has no FLAC or
# Vorbis for MinGW: on Windows JUCE reads and writes WAV and AIFF only.
find_package(PkgConfig REQUIRED)
if(WIN32)
    add_library(calvendrio_codecs INTERFACE)
    target_compile_definitions(calvendrio_codecs INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
    add_library(PkgConfig::CALVENDRIO_CODECS ALIAS calvendrio_codecs)
    set(CALVENDRIO_AUDIO_INPUT_FORMATS "WAV or AIFF")
else()
    pkg_check_modules(CALVENDRIO_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)
    set(CALVENDRIO_AUDIO_INPUT_FORMATS "WAV, AIFF, FLAC or Ogg Vorbis")
endif()

# JUCE options the whole project shares: nothing web, nothing networked.
set(CALVENDRIO_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)
