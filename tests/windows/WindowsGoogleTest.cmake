# GoogleTest for the Windows build: Debian ships its sources (googletest), which
# the cross compiler builds like any other part of the tree.
set(CALVENDRIO_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (Debian package googletest)")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${CALVENDRIO_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
# It names its targets GTest::gtest and GTest::gtest_main itself, as find_package would.
