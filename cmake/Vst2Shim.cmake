# Builds the VST2 include folder that JUCE's wrappers and hosting code expect
# (pluginterfaces/vst2.x/...) on top of Debian's fst-dev, and hands it to JUCE.

# FST is a header of the build machine that serves every target platform, so a
# cross build looks for it outside the target's sysroot too.
find_path(CALVENDRIO_FST_INCLUDE_DIR pluginterfaces/fst/fst.h REQUIRED
    NO_CMAKE_FIND_ROOT_PATH
    DOC "folder holding pluginterfaces/fst/fst.h (Debian package fst-dev)")

set(CALVENDRIO_FST_HEADER "${CALVENDRIO_FST_INCLUDE_DIR}/pluginterfaces/fst/fst.h")
set(CALVENDRIO_VST2_SHIM_DIR "${CMAKE_BINARY_DIR}/vst2-shim")
set(_shim_out "${CALVENDRIO_VST2_SHIM_DIR}/pluginterfaces/vst2.x")

foreach(header calvendrio_fst.h aeffect.h aeffectx.h vstfxstore.h)
    configure_file("${CMAKE_SOURCE_DIR}/formats/vst2/${header}.in" "${_shim_out}/${header}" @ONLY)
endforeach()

juce_set_vst2_sdk_path("${CALVENDRIO_VST2_SHIM_DIR}")
