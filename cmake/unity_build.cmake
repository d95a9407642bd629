# Unity builds: each target's sources are compiled in batches, a batch being
# one unit that includes several of the target's files in name order, so
# the headers of a batch are read and their inline code is generated and
# optimised once. -DVELTRA_UNITY=OFF builds file by file, the way to find
# which file of a batch a clash comes from.
#
# Files of one batch share a unit: two of them that define the same name in
# an anonymous namespace or as static, or a macro one leaves defined, clash.
# Prefer a name that says what it is for, or a namespace named after the
# file; a file that has to stay apart is excluded by name in its folder's
# CMakeLists.txt:
#   set_source_files_properties(some_file.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# A file with options of its own (COMPILE_OPTIONS, COMPILE_DEFINITIONS) is
# compiled apart anyway.
#
# Each unit loads the precompiled header (some 200 MB, seconds of processor
# time, much of it the system's), so batches of 16 files, half as many units
# as batches of 8, make a cold build cheaper.
option(VELTRA_UNITY "Build in unity batches" ON)
set(VELTRA_UNITY_BATCH_SIZE 16 CACHE STRING "Files of a unity batch")

# veltra_unity_build(<target>)
function(veltra_unity_build target)
  if(VELTRA_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_MODE BATCH
      UNITY_BUILD_BATCH_SIZE ${VELTRA_UNITY_BATCH_SIZE})
  endif()
endfunction()

# veltra_unity_tests(<target>): a test program in unity batches. gcc takes
# each file of a batch for a header and so warns of every test whose fixture
# is in the file's anonymous namespace (-Wsubobject-linkage); in a file of
# its own, as here, such a fixture is sound.
function(veltra_unity_tests target)
  veltra_unity_build(${target})
  if(VELTRA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
