# The Windows build (the windows preset: MinGW-w64 cross compilers, tests under
# Wine). Debian's JUCE always takes zlib, libpng and libjpeg from the system;
# MinGW's zlib is a Debian package, the other two the build makes once, into
# the build tree, from Debian's source packages.

set(CALVENDRIO_IMAGE_LIBS_DIR "${CMAKE_BINARY_DIR}/image-libs")
set(_image_libs_prefix "${CALVENDRIO_IMAGE_LIBS_DIR}/prefix")

if(NOT EXISTS "${_image_libs_prefix}/complete")
    message(STATUS "Making libpng and libjpeg for MinGW from Debian's source packages")
    if(DEFINED ENV{CALVENDRIO_JOBS})
        set(_cores $ENV{CALVENDRIO_JOBS})
    else()
        cmake_host_system_information(RESULT _cores QUERY NUMBER_OF_LOGICAL_CORES)
    endif()
    execute_process(
        COMMAND "${PROJECT_SOURCE_DIR}/cmake/windows-image-libs.sh" "${CMAKE_TOOLCHAIN_FILE}"
                "${CALVENDRIO_IMAGE_LIBS_DIR}/work" "${_image_libs_prefix}" ${_cores}
        RESULT_VARIABLE _image_libs_result)
    if(NOT _image_libs_result EQUAL 0)
        message(FATAL_ERROR "making libpng and libjpeg failed; logs in ${CALVENDRIO_IMAGE_LIBS_DIR}/work")
    endif()
endif()

foreach(_library png jpeg)
    add_library(calvendrio_mingw_${_library} STATIC IMPORTED)
    set_target_properties(calvendrio_mingw_${_library} PROPERTIES
        IMPORTED_LOCATION "${_image_libs_prefix}/lib/lib${_library}.a"
        INTERFACE_INCLUDE_DIRECTORIES "${_image_libs_prefix}/include")
endforeach()
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
target_link_libraries(calvendrio_mingw_png INTERFACE ZLIB::ZLIB)

# Wherever JUCE's modules compile, so do their image readers and zlib.
target_link_libraries(juce_core INTERFACE ZLIB::ZLIB)
target_link_libraries(juce_graphics INTERFACE calvendrio_mingw_png calvendrio_mingw_jpeg)

# The installer (formats/windows), which the tests install and uninstall.
set(CALVENDRIO_INSTALLER "${CMAKE_BINARY_DIR}/Calvendrio2-${CALVENDRIO_VERSION}-win64-setup.exe")

# Windows test programs run under Wine, with a Wine prefix inside the build tree.
set(CALVENDRIO_WINEPREFIX "${CMAKE_BINARY_DIR}/wine")
set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh;${CALVENDRIO_WINEPREFIX}")

# No FLAC or Vorbis for MinGW in Debian (cmake/JuceDiscovery.cmake): wherever
# JUCE's audio formats compile, they leave those two codecs out.
target_compile_definitions(juce_audio_formats INTERFACE JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)

# Release binaries carry no symbol tables: they would triple the size of each.
add_link_options($<$<CONFIG:Release>:-s>)

# Every Windows deliverable carries a version resource with the plug-in's identity.
enable_language(RC)
string(REPLACE "." "," CALVENDRIO_RC_VERSION "${CALVENDRIO_VERSION},0")
function(calvendrio_add_version_resource target description file_name file_type)
    set(CALVENDRIO_RC_DESCRIPTION "${description}")
    set(CALVENDRIO_RC_FILE_NAME "${file_name}")
    set(CALVENDRIO_RC_FILE_TYPE "${file_type}")
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
    configure_file("${PROJECT_SOURCE_DIR}/formats/windows/VersionInfo.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
endfunction()
