# The Debian package for Linux users, built with CPack from the install rules
# here: the plug-ins in the folders Linux hosts search, the standalone app and
# the renderer on the PATH, under the names scripts/install gives them.
#
#   cmake --preset install && cmake --build --preset install
#   cpack --config build/install/CPackConfig.cmake -B build/install/package
#
# Linux only: the rules name Linux folders and Linux binaries, so a Windows or
# macOS build configures without them.
if(NOT (UNIX AND NOT APPLE))
    return()
endif()

set(_calvendrio_debian "${PROJECT_SOURCE_DIR}/formats/debian")

# Installed folders get the usual modes whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(_calvendrio_data_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

if(TARGET Calvendrio2_VST3)
    install(TARGETS Calvendrio2_VST3
        LIBRARY DESTINATION "lib/vst3/${CALVENDRIO_PRODUCT_NAME}.vst3/Contents/${JUCE_TARGET_ARCHITECTURE}-linux")
endif()
if(TARGET Calvendrio2_VST)
    install(TARGETS Calvendrio2_VST LIBRARY DESTINATION lib/lxvst)
endif()
if(TARGET Calvendrio2_LV2)
    set(_lv2_bundle "lib/lv2/${CALVENDRIO_PRODUCT_NAME}.lv2")
    install(TARGETS Calvendrio2_LV2 LIBRARY DESTINATION "${_lv2_bundle}")
    # The bundle's Turtle files are written beside the binary after it links.
    install(DIRECTORY "$<TARGET_FILE_DIR:Calvendrio2_LV2>/" DESTINATION "${_lv2_bundle}"
        FILE_PERMISSIONS ${_calvendrio_data_mode}
        FILES_MATCHING PATTERN "*.ttl")
endif()
if(TARGET Calvendrio2_Standalone)
    # JUCE names the app after the product; on the PATH it goes by calvendrio2.
    install(PROGRAMS "$<TARGET_FILE:Calvendrio2_Standalone>" DESTINATION bin RENAME calvendrio2)
    # Only targets are stripped by the install; the renamed app is stripped here.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/calvendrio2\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()
if(TARGET calvendrio-render)
    install(TARGETS calvendrio-render RUNTIME DESTINATION bin)
endif()

# Debian wants the copyright, a changelog and a manual page for each program,
# the last two compressed without a timestamp. The changelog's newest entry
# must name this version, so a new version cannot ship under the old entry.
file(STRINGS "${_calvendrio_debian}/changelog" _changelog_top LIMIT_COUNT 1)
if(NOT _changelog_top MATCHES "^calvendrio2 \\(${CALVENDRIO_VERSION}\\) ")
    message(FATAL_ERROR "formats/debian/changelog: the newest entry is not version ${CALVENDRIO_VERSION}")
endif()

function(calvendrio_compressed_for_debian source output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    get_filename_component(folder "${output}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    execute_process(COMMAND gzip -9nc INPUT_FILE "${source}" OUTPUT_FILE "${output}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(_debian_build "${CMAKE_BINARY_DIR}/debian")
calvendrio_compressed_for_debian("${_calvendrio_debian}/changelog" "${_debian_build}/changelog.gz")
install(FILES "${_calvendrio_debian}/copyright" "${_debian_build}/changelog.gz"
    DESTINATION share/doc/calvendrio2 PERMISSIONS ${_calvendrio_data_mode})
foreach(_program calvendrio2 calvendrio-render)
    calvendrio_compressed_for_debian("${_calvendrio_debian}/${_program}.1" "${_debian_build}/${_program}.1.gz")
    install(FILES "${_debian_build}/${_program}.1.gz" DESTINATION share/man/man1 PERMISSIONS ${_calvendrio_data_mode})
endforeach()

set(CPACK_GENERATOR DEB)
# Values reach CPack as written, quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME calvendrio2)
set(CPACK_PACKAGE_VERSION "${CALVENDRIO_VERSION}")
set(CPACK_PACKAGE_VENDOR "${CALVENDRIO_COMPANY_NAME}")
# The maker's name holds a comma, so it is quoted: unquoted, Debian's tools
# read it as two contacts.
set(CPACK_PACKAGE_CONTACT "\"${CALVENDRIO_COMPANY_NAME}\" <${CALVENDRIO_COMPANY_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stereo tape-style delay plug-in (VST3, VST2, LV2)")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_calvendrio_debian}/description")
file(READ "${_calvendrio_debian}/description" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CALVENDRIO_COMPANY_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# dpkg-shlibdeps reads the libraries every binary links and writes Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
