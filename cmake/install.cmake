# The installed program, laid out as a Linux desktop program is
# (cmake --install <build> --prefix <prefix>):
#   lib/veltraplus/          the program folder: the programs, the component
#                            libraries and the caption catalogues, side by
#                            side as the client looks for them
#   bin/                     the launchers veltraplus and veltra-ws
#   share/applications/      their desktop entries
#   share/icons/hicolor/     the program's icon
# Only what these functions name is installed: nothing of the tests, the
# benchmarks or the stand-ins.

# The programs and libraries find their components beside them
# (CMAKE_INSTALL_RPATH is $ORIGIN).
set(VELTRA_PROGRAM_FOLDER lib/veltraplus)

# veltra_install_program(<target> [LAUNCHER <name> DESKTOP <entry template>])
# Installs the program into the program folder; with LAUNCHER, bin/<name>
# starts it (a link into the program folder, which the program finds as its
# own folder) and the desktop entry made from the template (its @LAUNCHER@
# naming the launcher's full path in the prefix installed to) goes into
# share/applications as <name>.desktop.
function(veltra_install_program target)
  cmake_parse_arguments(ARG "" "LAUNCHER;DESKTOP" "" ${ARGN})
  install(TARGETS ${target} RUNTIME DESTINATION ${VELTRA_PROGRAM_FOLDER})
  if(NOT ARG_LAUNCHER)
    return()
  endif()
  get_target_property(program ${target} OUTPUT_NAME)
  if(NOT program)
    set(program ${target})
  endif()
  install(CODE "
    set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${prefix}/bin\" \"\${prefix}/share/applications\")
    message(STATUS \"Installing: \${prefix}/bin/${ARG_LAUNCHER}\")
    file(CREATE_LINK \"../${VELTRA_PROGRAM_FOLDER}/${program}\" \"\${prefix}/bin/${ARG_LAUNCHER}\" SYMBOLIC)
    set(LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/bin/${ARG_LAUNCHER}\")
    message(STATUS \"Installing: \${prefix}/share/applications/${ARG_LAUNCHER}.desktop\")
    configure_file(\"${ARG_DESKTOP}\" \"\${prefix}/share/applications/${ARG_LAUNCHER}.desktop\" @ONLY)
  ")
endfunction()

# veltra_install_component(<target>): a shared component library, into the
# program folder.
function(veltra_install_component target)
  install(TARGETS ${target} LIBRARY DESTINATION ${VELTRA_PROGRAM_FOLDER})
endfunction()
