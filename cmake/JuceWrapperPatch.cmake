# Faults of JUCE 7.0.5's plug-in wrappers, mended in a copy of its plug-in
# client module in the build tree; Debian's JUCE itself stays as it is.
#
# 1. The VST3 wrapper copies data.numSamples samples of every input channel into a
# scratch buffer sized at setupProcessing (ClientBufferMapperData,
# juce_VST3Common.h), with no bound: a host that passes a longer block, as
# some do for offline renders or after a buffer-size change without a new
# setupProcessing, makes it write past the buffer. The patched wrapper hands
# such a block over in pieces of the prepared size, each with the host's
# channel pointers moved on (the pieces sound exactly like blocks of that
# size; they share the block's parameter changes, taken at its start, and its
# transport position, of which our processor reads only the tempo). A
# negative sample count touches nothing; a block it cannot cut up
# (nothing prepared, or more buses or channels than a plug-in of ours can
# have) comes out silent.
# 2. Heap calls on the audio thread. The VST3 wrapper's setUpInputChannels
# copies each input bus's channel mapping, which holds a std::vector; the
# patched line takes it by reference. And the wrapper's one thread-local flag
# is allocated by the dynamic loader on each host thread's first process call
# (glibc gives a dlopen-ed library's thread-local storage out lazily); in the
# initial-exec model it sits in the static block the loader keeps for such
# libraries instead (ELF platforms; elsewhere the line stays as it is). The
# VST2 wrapper keeps the same flag in a juce::ThreadLocalValue, which
# allocates on each thread's first parameter change; it becomes a
# thread_local of the same kind. The LV2 wrapper resizes its buffer keeping
# its content, which reallocates whenever a block is longer than the one
# before; its content is overwritten anyway, so it is resized without.
#
# The patch is a list of exact replacements. Each text must occur exactly once
# in the JUCE found, or configuring stops: a JUCE that differs is never patched
# half-way or built unpatched. The whole plug-in-client module is copied (its
# sources include each other by relative path) and every format compiles its
# wrapper from the copy; of juce_audio_processors only the one header, which
# the wrapper sources find ahead of the original through a source-level
# include folder. Nothing else compiles either copy.

set(CALVENDRIO_PATCHED_JUCE_DIR "${CMAKE_BINARY_DIR}/juce-patched")

# Replaces the text in variable `old` by that in variable `new` within the
# text held by `variable`; the old text must occur exactly once.
function(_calvendrio_replace_once variable file old new)
    string(FIND "${${variable}}" "${${old}}" first)
    string(FIND "${${variable}}" "${${old}}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "The plug-in wrapper patch does not apply to the JUCE found: the text to replace "
                            "occurs other than once in ${file}:\n${${old}}")
    endif()
    string(REPLACE "${${old}}" "${${new}}" result "${${variable}}")
    set(${variable} "${result}" PARENT_SCOPE)
endfunction()

# Writes the patched copy of `relative_path` (under JUCE's modules folder).
# The replacements follow as names of variables, old and new text in turn
# (names, because C++ is full of semicolons, which CMake lists split at).
function(_calvendrio_patch_juce_file modules_dir relative_path)
    set(original "${modules_dir}/${relative_path}")
    file(READ "${original}" text)
    set(names ${ARGN})
    while(names)
        list(POP_FRONT names old new)
        _calvendrio_replace_once(text "${original}" ${old} ${new})
    endwhile()

    # Rewritten only when it changes, so a reconfigure rebuilds nothing.
    set(patched "${CALVENDRIO_PATCHED_JUCE_DIR}/${relative_path}")
    file(WRITE "${patched}.new" "${text}")
    file(COPY_FILE "${patched}.new" "${patched}" ONLY_IF_DIFFERENT)
    file(REMOVE "${patched}.new")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${original}")
endfunction()

get_target_property(_juce_modules_dir juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
set(_client "juce_audio_plugin_client")

# The patched file is left out, so that copying again never undoes the patch.
file(COPY "${_juce_modules_dir}/${_client}" DESTINATION "${CALVENDRIO_PATCHED_JUCE_DIR}"
    PATTERN "juce_VST3_Wrapper.cpp" EXCLUDE
    PATTERN "juce_VST_Wrapper.cpp" EXCLUDE
    PATTERN "juce_LV2_Client.cpp" EXCLUDE)

# process() hands every block to processInPieces, which calls the original
# processAudio once per piece.
set(_call_float_old [==[processAudio<float>  (data)]==])
set(_call_float_new [==[processInPieces<float>  (data)]==])
set(_call_double_old [==[processAudio<double> (data)]==])
set(_call_double_new [==[processInPieces<double> (data)]==])
set(_pieces_old [==[    template <typename FloatType>
    void processAudio (Vst::ProcessData& data)
]==])
set(_pieces_new [==[    // Calvendrio: the scratch buffers hold maxSamplesPerBlock samples, so a
    // longer block goes through in pieces of that size (cmake/JuceWrapperPatch.cmake).
    template <typename FloatType>
    void processInPieces (Vst::ProcessData& data)
    {
        const auto piece = processSetup.maxSamplesPerBlock;
        if (data.numSamples < 0)
            return;
        if (data.numSamples <= piece)
            return processAudio<FloatType> (data);

        constexpr int32 maxBuses = 8, maxChannels = 32;
        Vst::AudioBusBuffers inputs[maxBuses], outputs[maxBuses];
        FloatType* inputChannels[maxChannels];
        FloatType* outputChannels[maxChannels];

        const auto fits = [] (const Vst::AudioBusBuffers* buses, int32 numBuses)
        {
            if (numBuses < 0 || numBuses > maxBuses || (numBuses > 0 && buses == nullptr))
                return false;
            int32 channels = 0;
            for (int32 b = 0; b < numBuses; ++b)
                channels += jmax (0, buses[b].numChannels);
            return channels <= maxChannels;
        };

        if (piece < 1 || ! fits (data.inputs, data.numInputs) || ! fits (data.outputs, data.numOutputs))
        {
            for (int32 b = 0; data.outputs != nullptr && b < data.numOutputs; ++b)
                if (auto** channels = getAudioBusPointer (detail::Tag<FloatType>{}, data.outputs[b]))
                    for (int32 c = 0; c < data.outputs[b].numChannels; ++c)
                        if (channels[c] != nullptr)
                            FloatVectorOperations::clear (channels[c], data.numSamples);
            return;
        }

        // Copies of the host's buses whose channel pointers start `start` samples on.
        const auto moveOn = [] (Vst::AudioBusBuffers* buses, int32 numBuses, Vst::AudioBusBuffers* copies,
                                FloatType** pointers, int32 start)
        {
            for (int32 b = 0; b < numBuses; ++b)
            {
                copies[b] = buses[b];
                auto** channels = getAudioBusPointer (detail::Tag<FloatType>{}, buses[b]);
                if (channels == nullptr)
                    continue;
                for (int32 c = 0; c < buses[b].numChannels; ++c)
                    pointers[c] = channels[c] != nullptr ? channels[c] + start : nullptr;
                getAudioBusPointer (detail::Tag<FloatType>{}, copies[b]) = pointers;
                pointers += jmax (0, buses[b].numChannels);
            }
            return numBuses > 0 ? copies : buses;
        };

        auto pieceData = data;
        for (int32 start = 0; start < data.numSamples; start += piece)
        {
            pieceData.numSamples = jmin (piece, data.numSamples - start);
            pieceData.inputs = moveOn (data.inputs, data.numInputs, inputs, inputChannels, start);
            pieceData.outputs = moveOn (data.outputs, data.numOutputs, outputs, outputChannels, start);
            processAudio<FloatType> (pieceData);
        }
    }

    template <typename FloatType>
    void processAudio (Vst::ProcessData& data)
]==])
set(_tls_old [==[static thread_local bool inParameterChangedCallback = false;]==])
set(_tls_new [==[// Calvendrio: initial-exec, so that no host thread's first process call allocates it.
#if defined (__ELF__)
static thread_local bool inParameterChangedCallback __attribute__ ((tls_model ("initial-exec"))) = false;
#else
static thread_local bool inParameterChangedCallback = false;
#endif]==])
_calvendrio_patch_juce_file("${_juce_modules_dir}" "${_client}/VST3/juce_VST3_Wrapper.cpp"
    _call_float_old _call_float_new _call_double_old _call_double_new _pieces_old _pieces_new _tls_old _tls_new)

set(_mapping_old [==[const auto mapping = map[busIndex];]==])
set(_mapping_new [==[const auto& mapping = map[busIndex]; // Calvendrio: no copy, no allocation]==])
_calvendrio_patch_juce_file("${_juce_modules_dir}" "juce_audio_processors/format_types/juce_VST3Common.h"
    _mapping_old _mapping_new)


set(_vst2_flag_old [==[    ThreadLocalValue<bool> inParameterChangedCallback;]==])
set(_vst2_flag_new [==[    // Calvendrio: a thread_local in the initial-exec model, so that no
    // thread's first parameter change allocates (cmake/JuceWrapperPatch.cmake).
    struct ThreadFlag
    {
        ThreadFlag& operator= (bool value) noexcept   { flag() = value; return *this; }
        bool get() const noexcept                     { return flag(); }

        static bool& flag() noexcept
        {
           #if defined (__ELF__)
            static thread_local bool value __attribute__ ((tls_model ("initial-exec"))) = false;
           #else
            static thread_local bool value = false;
           #endif
            return value;
        }
    } inParameterChangedCallback;]==])
_calvendrio_patch_juce_file("${_juce_modules_dir}" "${_client}/VST/juce_VST_Wrapper.cpp"
    _vst2_flag_old _vst2_flag_new)

set(_lv2_resize_old [==[audio.setSize (audio.getNumChannels(), static_cast<int> (numSteps), true, false, true);]==])
set(_lv2_resize_new [==[audio.setSize (audio.getNumChannels(), static_cast<int> (numSteps), false, false, true); // Calvendrio: no reallocation]==])
_calvendrio_patch_juce_file("${_juce_modules_dir}" "${_client}/LV2/juce_LV2_Client.cpp"
    _lv2_resize_old _lv2_resize_new)

# Every format compiles the wrapper sources of the copy (each format's
# interface library lists all of them; only its own holds code for it).
foreach(_kind IN ITEMS VST3 VST LV2 Standalone Unity AU AUv3 AAX)
    if(TARGET juce_audio_plugin_client_${_kind})
        get_target_property(_sources juce_audio_plugin_client_${_kind} INTERFACE_SOURCES)
        list(TRANSFORM _sources REPLACE "^${_juce_modules_dir}/${_client}/" "${CALVENDRIO_PATCHED_JUCE_DIR}/${_client}/")
        set_property(TARGET juce_audio_plugin_client_${_kind} PROPERTY INTERFACE_SOURCES "${_sources}")
        set_source_files_properties(${_sources} PROPERTIES INCLUDE_DIRECTORIES "${CALVENDRIO_PATCHED_JUCE_DIR}")
    endif()
endforeach()
