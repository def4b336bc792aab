# The fuzz preset (CALVENDRIO_FUZZ) builds with clang and instruments our own
# code for libFuzzer's coverage, AddressSanitizer and UndefinedBehaviourSanitizer.
# JUCE's core module, which holds the XML reader, strings and number parsing
# every fuzzed input passes through, gets the same instrumentation, so the
# fuzzer also sees its branches and the sanitizers its memory accesses. The
# rest of JUCE is compiled plainly with the same compiler.

option(CALVENDRIO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(CALVENDRIO_FUZZ_FLAGS
    -fsanitize=fuzzer-no-link,address,undefined
    -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/coverage-ignore.txt
    -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

if(CALVENDRIO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "CALVENDRIO_FUZZ needs clang (use the fuzz preset)")
    endif()
    set(CALVENDRIO_OWN_CODE_FLAGS ${CALVENDRIO_FUZZ_FLAGS})
    add_link_options(-fsanitize=address,undefined)
endif()

# Called once the plug-in's shared-code target exists.
function(calvendrio_instrument_juce_core_for_fuzzing)
    if(CALVENDRIO_FUZZ)
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_core/juce_core.cpp"
            TARGET_DIRECTORY Calvendrio2
            PROPERTIES COMPILE_OPTIONS "${CALVENDRIO_FUZZ_FLAGS}")
    endif()
endfunction()
