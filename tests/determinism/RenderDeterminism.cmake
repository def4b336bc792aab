# Offline rendering is repeatable: the same command gives the same bytes, and
# where no parameter moves during the render, so does any block size. Delay
# times and the high-cut filters are recomputed only at block starts; with
# free (or steadily synced) delay times and no LFO depth they are the same at
# every block start, so the block size must not change a single sample.
#
#   cmake -DRENDER=<calvendrio-render> -DINPUT=<wav> -DWORK=<scratch folder> -P RenderDeterminism.cmake

file(MAKE_DIRECTORY "${WORK}")

set(reference_block 512)
set(other_blocks 1 37 441 4096)

# name | steady (the same for every block size) | renderer arguments.
# The last case moves its delay time with the LFO: it must repeat between runs
# and must differ between block sizes.
set(cases
    "plain echoes|1|--set|Tempo Sync=0|--set|Delay Time 1=250|--set|Feedback=-6|--set|LFO Depth=0"
    "dual ping-pong, saturated and narrow|1|--set|Tempo Sync=0|--set|Mode=1|--set|Delay Time 1=123|--set|Delay Time 2=377|--set|Ping-Pong=1|--set|Saturation=70|--set|Feedback=-2|--set|Width=30|--set|LFO Depth=0"
    "reverse through both filters|1|--set|Tempo Sync=0|--set|Reverse=1|--set|Low Cut=800|--set|High Cut=5000|--set|Delay Time 1=90|--set|Feedback=-3|--set|LFO Depth=0"
    "loop, driven and turned down|1|--set|Tempo Sync=0|--set|Delay Time 1=60|--set|Loop=1|--set|Input Drive=3|--set|Output Level=-6|--set|LFO Depth=0"
    "synced at a steady tempo, doubled|1|--set|Tempo Sync=1|--set|Delay Time 1=1/8.|--set|x2 Time=1|--set|Feedback=-4|--set|LFO Depth=0|--bpm|100"
    "the LFO moving the delay time|0|--set|Tempo Sync=0|--set|Delay Time 1=200|--set|LFO Depth=60|--set|LFO Rate=3|--set|Feedback=-5")

function(render_hash out_var name block args)
    string(MAKE_C_IDENTIFIER "${name}-${block}" file_name)
    set(output "${WORK}/${file_name}.wav")
    file(REMOVE "${output}")
    execute_process(COMMAND "${RENDER}" "${INPUT}" "${output}" ${args} --block ${block} --tail 1.5
                    RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${name}, block ${block}: the render failed (${code}): ${err}")
    endif()
    file(SHA256 "${output}" hash)
    set(${out_var} "${hash}" PARENT_SCOPE)
endfunction()

foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(POP_FRONT fields name steady)

    render_hash(first "${name}" ${reference_block} "${fields}")
    render_hash(second "${name}" ${reference_block} "${fields}")
    if(NOT first STREQUAL second)
        message(FATAL_ERROR "${name}: two renders with the same command differ")
    endif()

    if(steady)
        foreach(block IN LISTS other_blocks)
            render_hash(other "${name}" ${block} "${fields}")
            if(NOT other STREQUAL first)
                message(FATAL_ERROR "${name}: block size ${block} renders differently from ${reference_block}")
            endif()
        endforeach()
        message(STATUS "${name}: identical across two runs and block sizes ${reference_block};${other_blocks}")
    else()
        # The LFO reaches the delay times at block starts only, so here another
        # block size must sound different: proof that the comparison above can
        # see a difference at all.
        list(GET other_blocks 0 block)
        render_hash(other "${name}" ${block} "${fields}")
        if(other STREQUAL first)
            message(FATAL_ERROR "${name}: block size ${block} renders exactly as ${reference_block}, "
                                "so these renders cannot tell block sizes apart")
        endif()
        message(STATUS "${name}: identical across two runs, different at block size ${block}")
    endif()
endforeach()
