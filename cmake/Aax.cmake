# AAX: with Avid's SDK on a platform where JUCE builds AAX (Windows, macOS) the
# plug-in gets JUCE's real AAX format; everywhere else the build makes the AAX
# stand-in of formats/aax/, which describes the plug-in the same way.

set(CALVENDRIO_AAX_SDK_PATH "" CACHE PATH
    "Avid's AAX SDK folder: builds JUCE's real AAX format instead of the stand-in (Windows and macOS)")

set(CALVENDRIO_REAL_AAX OFF)
if(CALVENDRIO_AAX_SDK_PATH)
    if(CMAKE_SYSTEM_NAME MATCHES "^(Windows|Darwin)$")
        juce_set_aax_sdk_path("${CALVENDRIO_AAX_SDK_PATH}")
        set(CALVENDRIO_REAL_AAX ON)
    else()
        message(WARNING "JUCE builds AAX only on Windows and macOS; building the AAX stand-in instead")
    endif()
endif()
