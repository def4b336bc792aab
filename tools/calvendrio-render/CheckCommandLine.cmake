# Runs calvendrio-render as a user would: refused arguments must exit non-zero
# with a message that names the problem; a short file must render, and two
# renders of it must be bit-identical, and renamed, it must still render.
#   cmake -DRENDER=<renderer> -DINPUT=<wav> -DWORK=<scratch folder> [-DLAUNCHER=<a|b>] -P CheckCommandLine.cmake
# LAUNCHER runs the renderer, a Windows one under Wine for example: a command
# and its arguments, separated by "|".

file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "|" ";" launcher "${LAUNCHER}")
set(out "${WORK}/out.wav")

# Runs the renderer with ARGN, setting code and err in the caller's scope. Its
# output goes to files, not pipes: under Wine, the services Wine starts keep
# any pipe the renderer was given open, and reading one to its end would wait
# for them.
function(run_renderer)
    execute_process(COMMAND ${launcher} "${RENDER}" ${ARGN}
                    RESULT_VARIABLE result OUTPUT_FILE "${WORK}/stdout.txt" ERROR_FILE "${WORK}/stderr.txt"
                    TIMEOUT 120)
    file(READ "${WORK}/stderr.txt" text)
    set(code "${result}" PARENT_SCOPE)
    set(err "${text}" PARENT_SCOPE)
endfunction()

function(expect_refusal what pattern)
    run_renderer(${ARGN})
    if(code EQUAL 0)
        message(FATAL_ERROR "${what}: exited 0")
    endif()
    if(NOT err MATCHES "${pattern}")
        message(FATAL_ERROR "${what}: the message \"${err}\" does not match \"${pattern}\"")
    endif()
endfunction()

expect_refusal("no arguments" "usage: calvendrio-render" )
expect_refusal("one file" "needs an input and an output file" "${INPUT}")
expect_refusal("a missing input" "cannot find the input file" "${WORK}/missing.wav" "${out}")
expect_refusal("an unknown parameter" "unknown parameter \"Sparkle\"" "${INPUT}" "${out}" --set Sparkle=3)
expect_refusal("an unknown index" "unknown parameter index 18" "${INPUT}" "${out}" --set 18=0.5)
expect_refusal("a value out of range" "Mix = 130 is out of range: 0 to 100" "${INPUT}" "${out}" --set Mix=130)
expect_refusal("a normalised value out of range" "from 0 to 1" "${INPUT}" "${out}" --set 9=1.5)
expect_refusal("a bad switch value" "is a switch" "${INPUT}" "${out}" --set Loop=maybe)
expect_refusal("a bad block size" "--block needs a whole number" "${INPUT}" "${out}" --block 0)
expect_refusal("a bad tempo" "--bpm needs a tempo" "${INPUT}" "${out}" --bpm -5)
expect_refusal("an unknown option" "unknown option --colour" "${INPUT}" "${out}" --colour red)
expect_refusal("an unknown preset" "unknown preset \"Nope\"" "${INPUT}" "${out}" --preset Nope)

foreach(run a b)
    run_renderer("${INPUT}" "${WORK}/${run}.wav" --preset "Quarter Pong" --set "Delay Time 1=30" --set Mix=40
                 --set Feedback=-6 --set Ping-Pong=on --bpm 96 --block 333 --tail 0.5)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "render ${run} failed (${code}): ${err}")
    endif()
endforeach()

file(SIZE "${WORK}/a.wav" size)
# 0.1 s of input and 0.5 s of tail at 48 kHz, two channels of 4-byte floats.
if(size LESS 230400)
    message(FATAL_ERROR "the render holds ${size} bytes, fewer than 0.6 s of stereo float")
endif()

file(SHA256 "${WORK}/a.wav" first)
file(SHA256 "${WORK}/b.wav" second)
if(NOT first STREQUAL second)
    message(FATAL_ERROR "two renders of the same file differ")
endif()

# The content decides the format, not the name.
file(COPY_FILE "${INPUT}" "${WORK}/click.dat")
run_renderer("${WORK}/click.dat" "${WORK}/renamed.wav" --preset "Quarter Pong" --set "Delay Time 1=30" --set Mix=40
             --set Feedback=-6 --set Ping-Pong=on --bpm 96 --block 333 --tail 0.5)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "a WAV file named .dat does not render (${code}): ${err}")
endif()
file(SHA256 "${WORK}/renamed.wav" renamed)
if(NOT renamed STREQUAL first)
    message(FATAL_ERROR "a WAV file named .dat renders differently")
endif()
