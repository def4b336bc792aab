# The plug-in target. juce_add_plugin makes the shared-code static library
# "Calvendrio2" plus one target per format (Calvendrio2_VST3, ...).

set(CALVENDRIO_FORMATS "VST3;VST;LV2;Standalone" CACHE STRING "Plug-in formats to build")

set(_calvendrio_formats ${CALVENDRIO_FORMATS})
if(CALVENDRIO_REAL_AAX)
    list(APPEND _calvendrio_formats AAX)
endif()

juce_add_plugin(Calvendrio2
    PRODUCT_NAME "${CALVENDRIO_PRODUCT_NAME}"
    DESCRIPTION "${CALVENDRIO_DESCRIPTION}"
    COMPANY_NAME "${CALVENDRIO_COMPANY_NAME}"
    COMPANY_WEBSITE "${CALVENDRIO_COMPANY_WEBSITE}"
    COMPANY_EMAIL "${CALVENDRIO_COMPANY_EMAIL}"
    BUNDLE_ID "${CALVENDRIO_BUNDLE_ID}"
    PLUGIN_MANUFACTURER_CODE "${CALVENDRIO_MANUFACTURER_CODE}"
    PLUGIN_CODE "${CALVENDRIO_PLUGIN_CODE}"
    VERSION "${CALVENDRIO_VERSION}"
    FORMATS ${_calvendrio_formats}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Fx Delay
    VST2_CATEGORY kPlugCategEffect
    AAX_IDENTIFIER "${CALVENDRIO_AAX_IDENTIFIER}"
    AAX_CATEGORY "${CALVENDRIO_AAX_CATEGORY}"
    LV2URI "${CALVENDRIO_LV2_URI}"
    COPY_PLUGIN_AFTER_BUILD FALSE)

# Our code in it, by layer, bottom up (docs/ARCHITECTURE.md; the test
# architecture.layers keeps the includes to these rules). Below them all, in
# calvendrio_engine: dsp, params and the signal path.
#   documents  preset documents, the guarded XML reader, stored values and the
#              factory presets; juce_core only
#   processor  the processor, its host parameters, state and preset operations
#   ui         what the whole interface shares (ui), the preset browser
#              (presets/browser), the editor, and the plug-in entry (plugin)
file(GLOB CALVENDRIO_DOCUMENT_SOURCES CONFIGURE_DEPENDS source/presets/*.cpp)
file(GLOB CALVENDRIO_PROCESSOR_SOURCES CONFIGURE_DEPENDS source/processor/*.cpp)
file(GLOB CALVENDRIO_UI_SOURCES CONFIGURE_DEPENDS
    source/ui/*.cpp
    source/presets/browser/*.cpp
    source/editor/*.cpp
    source/plugin/*.cpp)
set(CALVENDRIO_PLUGIN_SOURCES
    ${CALVENDRIO_DOCUMENT_SOURCES} ${CALVENDRIO_PROCESSOR_SOURCES} ${CALVENDRIO_UI_SOURCES})
target_sources(Calvendrio2 PRIVATE ${CALVENDRIO_PLUGIN_SOURCES})
calvendrio_warnings_on_sources(${CALVENDRIO_PLUGIN_SOURCES})

target_compile_definitions(Calvendrio2
    PUBLIC
        ${CALVENDRIO_JUCE_DEFINITIONS}
        JUCE_VST3_CAN_REPLACE_VST2=1
        JucePlugin_LV2URI="${CALVENDRIO_LV2_URI}"
        CALVENDRIO_VERSION_STRING="${CALVENDRIO_VERSION}")

# JUCE modules attach their sources to whoever links them, so they are linked
# privately here and compiled once, into this library.
target_link_libraries(Calvendrio2
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_gui_basics
        juce::juce_recommended_config_flags
    PUBLIC
        calvendrio_engine
        PkgConfig::CALVENDRIO_CODECS)

target_include_directories(Calvendrio2 PUBLIC source)

# JUCE names the Linux VST2 binary "libCalvendrio 2.so"; VST2 hosts show the file
# name, so the built binary carries the plug-in's name as installed.
if(TARGET Calvendrio2_VST)
    set_target_properties(Calvendrio2_VST PROPERTIES PREFIX "")
endif()

if(WIN32)
    foreach(format VST3 VST)
        if(TARGET Calvendrio2_${format})
            get_target_property(_suffix Calvendrio2_${format} SUFFIX)
            if(NOT _suffix)
                set(_suffix .dll)
            endif()
            calvendrio_add_version_resource(Calvendrio2_${format} "${CALVENDRIO_DESCRIPTION}"
                "${CALVENDRIO_PRODUCT_NAME}${_suffix}" VFT_DLL)
        endif()
    endforeach()
endif()

# Lets a tool or test link the plug-in's code as a host would see it: the same
# JUCE headers and settings, without compiling JUCE a second time.
function(calvendrio_link_plugin_code target)
    target_link_libraries(${target} PRIVATE Calvendrio2)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Calvendrio2,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Calvendrio2,COMPILE_DEFINITIONS>)
endfunction()
