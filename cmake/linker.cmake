# The linker: mold where it is installed (tools/deps installs it), else lld,
# else the compiler's default. The test programs each copy the static
# subsystems they link, so the link is a large part of a build.
include(CheckLinkerFlag)
set(VELTRA_LINKER "" CACHE STRING "Linker for -fuse-ld= (empty: mold, lld or the default, whichever is found first)")
if(VELTRA_LINKER)
  add_link_options(-fuse-ld=${VELTRA_LINKER})
else()
  check_linker_flag(CXX -fuse-ld=mold VELTRA_HAS_MOLD)
  if(VELTRA_HAS_MOLD)
    add_link_options(-fuse-ld=mold)
  else()
    check_linker_flag(CXX -fuse-ld=lld VELTRA_HAS_LLD)
    if(VELTRA_HAS_LLD)
      add_link_options(-fuse-ld=lld)
    endif()
  endif()
endif()
