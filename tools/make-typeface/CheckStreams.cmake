# Regenerates both typeface streams into WORK and compares them with the
# committed ones in STREAMS. Run by ctest; prints "SKIPPED:" without the fonts.
#   cmake -DTOOL=<make-typeface> -DSTREAMS=<resources/typefaces> -DWORK=<scratch dir> -P CheckStreams.cmake

set(fonts /usr/share/fonts/truetype/roboto/unhinted)
set(faces "CondensedHeavy=RobotoCondensed-Bold.ttf" "CondensedMedium=RobotoCondensed-Medium.ttf")

foreach(face IN LISTS faces)
    string(REPLACE "=" ";" face "${face}")
    list(GET face 0 stream)
    list(GET face 1 font)

    if(NOT EXISTS "${fonts}/${font}")
        message("SKIPPED: ${fonts}/${font} is not installed (Debian package fonts-roboto-unhinted)")
        return()
    endif()

    execute_process(COMMAND "${TOOL}" "${fonts}/${font}" "${WORK}/${stream}.typeface" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "make-typeface failed on ${font}")
    endif()

    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${stream}.typeface"
        "${STREAMS}/${stream}.typeface" RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${STREAMS}/${stream}.typeface is not what make-typeface makes from ${font}; "
            "regenerate it (tools/make-typeface/README.md)")
    endif()
endforeach()
