# -Wall -Wextra for our own code only. JUCE's module sources compile inside the
# plug-in's shared-code target, so the flags go on our source files rather than
# on that target as a whole.

set(CALVENDRIO_WARNING_FLAGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)

function(calvendrio_warnings_on_target target)
    target_compile_options(${target} PRIVATE ${CALVENDRIO_WARNING_FLAGS})
endfunction()

function(calvendrio_warnings_on_sources)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${CALVENDRIO_WARNING_FLAGS}")
endfunction()
