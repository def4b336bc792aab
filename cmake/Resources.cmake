# Data embedded into the plug-in's shared code. The typeface streams are made by
# tools/make-typeface from Roboto Condensed; the build reads only the streams.

juce_add_binary_data(CalvendrioTypefaces
    HEADER_NAME CalvendrioTypefaceData.h
    NAMESPACE CalvendrioTypefaceData
    SOURCES
        "${PROJECT_SOURCE_DIR}/resources/typefaces/CondensedHeavy.typeface"
        "${PROJECT_SOURCE_DIR}/resources/typefaces/CondensedMedium.typeface")

target_link_libraries(Calvendrio2 PRIVATE CalvendrioTypefaces)
