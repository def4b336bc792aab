# The nine factory presets, embedded into the plug-in's shared code. The order of
# the files is the order of the factory bank.

set(CALVENDRIO_FACTORY_PRESETS
    "${PROJECT_SOURCE_DIR}/resources/presets/01 - Two Eighths.vwpreset"
    "${PROJECT_SOURCE_DIR}/resources/presets/02 - Quarter Pong.vwpreset"
    "${PROJECT_SOURCE_DIR}/resources/presets/03 - Automagic Dub.vwpreset"
    "${PROJECT_SOURCE_DIR}/resources/presets/04 - Dig My Hats.vwpreset"
    "${PROJECT_SOURCE_DIR}/resources/presets/05 - Intergalatic Planetary.vwpreset"
    "${PROJECT_SOURCE_DIR}/resources/presets/06 - Dark And Long.vwpreset"
    "${PROJECT_SOURCE_DIR}/resources/presets/07 - Dope Dual Dots.vwpreset"
    "${PROJECT_SOURCE_DIR}/resources/presets/08 - Two Oh One.vwpreset"
    "${PROJECT_SOURCE_DIR}/resources/presets/09 - Slow Burn Chorus.vwpreset")

juce_add_binary_data(CalvendrioFactoryPresets
    HEADER_NAME FactoryPresetData.h
    NAMESPACE FactoryPresetData
    SOURCES ${CALVENDRIO_FACTORY_PRESETS})

# JUCE regenerates the data only when the list of files changes; an edited
# preset must be picked up too.
add_custom_command(
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_CalvendrioFactoryPresets/JuceLibraryCode/BinaryData1.cpp"
    APPEND
    DEPENDS ${CALVENDRIO_FACTORY_PRESETS})

target_link_libraries(Calvendrio2 PRIVATE CalvendrioFactoryPresets)
