# Exceptions the sanitizer builds make for JUCE's own code, each by name and
# with its reason, so that the checks stay on for everything else.

# Called once the plug-in's shared-code target exists.
function(calvendrio_exempt_juce_from_sanitizer_checks)
    if(NOT CALVENDRIO_SANITIZER_BUILD)
        return()
    endif()
    # JUCE 7.0.5's FLAC reader scales negative samples up with a left shift
    # (juce_FlacAudioFormat.cpp, FlacReader::useSamples). GCC and clang define
    # that shift as the multiplication it stands for, and C++20 does too, but
    # UBSan's shift-base check stops the renderer on every FLAC file with a
    # negative sample.
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_formats/juce_audio_formats.cpp"
        TARGET_DIRECTORY Calvendrio2
        PROPERTIES COMPILE_OPTIONS "-fno-sanitize=shift-base")
endfunction()
