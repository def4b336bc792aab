# A Windows deliverable as a user's machine meets it: it imports nothing but
# DLLs that come with Windows itself (the compiler's runtime is linked in, so
# no libstdc++, libgcc or winpthread DLL must be shipped beside it), it exports
# its format's entry points, and it carries the plug-in's version resource.
#
#   cmake -DOBJDUMP=<objdump> -DBINARY=<file> -DEXPORTS=<name,...> -DVERSION=<x.y.z> -P CheckDeliverable.cmake
cmake_minimum_required(VERSION 3.22)

# The DLLs of a Windows installation that JUCE's modules link against.
set(system_dlls
    advapi32 comctl32 comdlg32 crypt32 d2d1 dwrite dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32
    opengl32 rpcrt4 setupapi shell32 shlwapi user32 uuid version winhttp wininet winmm ws2_32 wsock32)

if(NOT EXISTS "${BINARY}")
    message(FATAL_ERROR "${BINARY} was not built")
endif()

execute_process(COMMAND "${OBJDUMP}" -p "${BINARY}" OUTPUT_VARIABLE dump RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${BINARY}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
if(NOT imports)
    message(FATAL_ERROR "${BINARY}: no import table found")
endif()
set(foreign)
foreach(line IN LISTS imports)
    string(REGEX REPLACE "DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" dll "${line}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST system_dlls)
        list(APPEND foreign "${line}")
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "${BINARY} imports DLLs that Windows does not ship: ${foreign}")
endif()

string(REPLACE "," ";" exports "${EXPORTS}")
foreach(name IN LISTS exports)
    if(NOT dump MATCHES "\\] ${name}\n")
        message(FATAL_ERROR "${BINARY} does not export ${name}")
    endif()
endforeach()

# The resource's texts are UTF-16; binutils' strings reads them beside objdump.
string(REGEX REPLACE "objdump$" "strings" strings_tool "${OBJDUMP}")
execute_process(COMMAND "${strings_tool}" -el "${BINARY}" OUTPUT_VARIABLE texts)
foreach(expected "Velderwerk, Inc." "${VERSION}" "Calvendrio 2")
    string(FIND "\n${texts}" "\n${expected}\n" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${BINARY}: the version resource lacks \"${expected}\"")
    endif()
endforeach()
list(LENGTH imports count)
message(STATUS "${BINARY}: ${count} system DLLs imported, exports and version resource in place")
