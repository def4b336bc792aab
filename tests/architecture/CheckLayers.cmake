# The layers of source/ and which may include which (docs/ARCHITECTURE.md).
# Reads every #include of every file under SOURCE_DIR and fails on one that
# points up or sideways, on JUCE where a layer has no JUCE, and on a folder
# that is in no layer.
#
#   cmake -DSOURCE_DIR=<folder holding the layer folders> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source folder> -P CheckLayers.cmake")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# Bottom to top. A layer may include itself and the layers named beside it.
set(layers dsp params processor/engine presets processor ui presets/browser editor plugin)
set(may_include_dsp "")
set(may_include_params "")
set(may_include_processor/engine dsp params)
set(may_include_presets params)
set(may_include_processor dsp params processor/engine presets)
set(may_include_ui "")
set(may_include_presets/browser dsp params processor/engine presets processor ui)
set(may_include_editor dsp params processor/engine presets processor ui presets/browser)
set(may_include_plugin dsp params processor/engine presets processor ui presets/browser editor)

# Which of JUCE each layer may use: none at all in the sound and the
# parameters, juce_core alone in the documents.
set(juce_none dsp params processor/engine)
set(juce_core_only presets)

# The layer a path inside source/ belongs to: its longest layer prefix.
function(layer_of path out)
    set(found "")
    foreach(layer IN LISTS layers)
        string(LENGTH "${layer}/" length)
        string(SUBSTRING "${path}" 0 ${length} prefix)
        string(LENGTH "${found}" found_length)
        if(prefix STREQUAL "${layer}/" AND length GREATER found_length)
            set(found "${layer}")
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(problems "")

foreach(file IN LISTS files)
    layer_of("${file}" layer)
    if(layer STREQUAL "")
        list(APPEND problems "${file}: lies in no layer (add its folder to tests/architecture/CheckLayers.cmake)")
        continue()
    endif()

    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(included "${CMAKE_MATCH_1}")
            if(included MATCHES "\\.\\.")
                list(APPEND problems "${file}: includes ${included} by a relative path")
                continue()
            endif()
            layer_of("${included}" target)
            # Headers without a folder are generated (binary data); no layer.
            if(target STREQUAL "" OR target STREQUAL layer)
                continue()
            endif()
            if(NOT target IN_LIST may_include_${layer})
                list(APPEND problems "${file}: includes ${included}: ${layer} may not include ${target}")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<(juce_[a-z_]+)/")
            set(module "${CMAKE_MATCH_1}")
            if(layer IN_LIST juce_none)
                list(APPEND problems "${file}: includes ${module}: ${layer} is plain C++ without JUCE")
            elseif(layer IN_LIST juce_core_only AND NOT module STREQUAL "juce_core")
                list(APPEND problems "${file}: includes ${module}: ${layer} uses juce_core only")
            endif()
        endif()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()

list(LENGTH files count)
message(STATUS "Layers kept in ${count} files")
