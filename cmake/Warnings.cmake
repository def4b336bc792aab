# -Wall -Wextra for our own code only. JUCE's module sources compile inside the
# plug-in's shared-code target, so the flags go on our source files rather than
# on that target as a whole.
#
# CALVENDRIO_OWN_CODE_FLAGS rides along onto exactly the same files: the fuzz
# build (cmake/Fuzzing.cmake) instruments our code that way and leaves JUCE be.

set(CALVENDRIO_WARNING_FLAGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)

function(calvendrio_warnings_on_target target)
    target_compile_options(${target} PRIVATE ${CALVENDRIO_WARNING_FLAGS} ${CALVENDRIO_OWN_CODE_FLAGS})
endfunction()

function(calvendrio_warnings_on_sources)
    set(flags ${CALVENDRIO_WARNING_FLAGS} ${CALVENDRIO_OWN_CODE_FLAGS})
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${flags}")
endfunction()
