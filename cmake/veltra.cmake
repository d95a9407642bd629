# Shared build settings of the project's own targets.

# VELTRA_SANITIZE=ON builds everything with the address and undefined-behaviour
# sanitizers (tools/test --sanitize, in a build folder of its own). The
# run-time options and the suppression file are set by tools/test.
option(VELTRA_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(VELTRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# VELTRA_FUZZ=ON (clang only; tools/fuzz, in a build folder of its own)
# builds every library for libFuzzer's coverage, with the same sanitizers,
# and adds the fuzz harnesses of fuzz/.
option(VELTRA_FUZZ "Build the fuzz harnesses (clang)" OFF)
if(VELTRA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/linker.cmake)

function(veltra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The test programs' own units are compiled without optimisation and carry
# line tables only (-O0 -g1): optimising the test bodies cost about twice the
# processor time of compiling them plainly, and they run in a blink either
# way, since the code under test is the product's own, optimised libraries.
# Line tables are enough for a backtrace with file and line, and far less to
# write and link than the full debug information the product's libraries and
# programs keep.
set(VELTRA_TEST_UNIT_FLAGS -O0 -g1 CACHE STRING "Optimisation and debug-information options of the test programs' own units")

# veltra_test_unit_options(<target>)
function(veltra_test_unit_options target)
  target_compile_options(${target} PRIVATE ${VELTRA_TEST_UNIT_FLAGS})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/unity_build.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/automoc_where_needed.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/precompiled_headers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/install.cmake)

# veltra_library(<name> [SHARED|STATIC] SOURCES <files...> LIBS <targets...>)
# A library of the project; its folder is its public include root. A shared
# one is a component of the installed program.
function(veltra_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
    veltra_install_component(${name})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  veltra_warnings(${name})
  veltra_unity_build(${name})
  veltra_precompiled_headers(${name} LIBRARY)
endfunction()

# The test programs of the libraries that stand without the client's
# subsystems (LIBRARY below): the target library_tests builds them, and
# `ctest -L library` runs them (tools/test --sanitize --library).
add_custom_target(library_tests)

# veltra_library_test(<name>): marks the test program <name> of this folder as
# one of those.
function(veltra_library_test name)
  set_property(TEST ${name} APPEND PROPERTY LABELS library)
  add_dependencies(library_tests ${name})
endfunction()

# veltra_tests(<name> [LIBRARY] SOURCES <files...> LIBS <targets...>)
# One test program per folder, run headless by CTest.
function(veltra_tests name)
  cmake_parse_arguments(ARG "LIBRARY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock Qt6::Test)
  veltra_warnings(${name})
  veltra_test_unit_options(${name})
  veltra_unity_tests(${name})
  veltra_precompiled_headers(${name} TESTS)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELTRA_SOURCE_DIR=${CMAKE_SOURCE_DIR};VELTRA_BUILD_DIR=${CMAKE_BINARY_DIR}"
    TIMEOUT 600)
  if(ARG_LIBRARY)
    veltra_library_test(${name})
  endif()
endfunction()

# veltra_sources(<out-var> <globs...>): the sources matching the globs.
function(veltra_sources out)
  file(GLOB found CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# veltra_folder_tests(<name> [LIBRARY] LIBS <targets...>): the folder's test
# program from tests/*.cpp, once the folder has tests.
function(veltra_folder_tests name)
  cmake_parse_arguments(ARG "LIBRARY" "" "LIBS" ${ARGN})
  veltra_sources(tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    set(library)
    if(ARG_LIBRARY)
      set(library LIBRARY)
    endif()
    veltra_tests(${name} ${library} SOURCES ${tests} LIBS ${ARG_LIBS} veltra_test_main)
  endif()
endfunction()

# veltra_subsystem(<library> <tests> LIBS <targets...>): a client subsystem's
# static library from the folder's *.cpp, once it has sources, and the
# folder's test program.
function(veltra_subsystem name tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  veltra_sources(sources ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    veltra_library(${name} STATIC SOURCES ${sources} LIBS ${ARG_LIBS})
  endif()
  veltra_folder_tests(${tests} LIBS $<TARGET_NAME_IF_EXISTS:${name}>)
endfunction()
