# Where an install puts things: Debian's layout for games (the programs in games/, their data in
# share/games/quarvex), GNUInstallDirs for the rest. The game finds its data from its own folder
# through the relative path between the two, so a moved or extracted tree still works; a build
# tree names the source tree's data in a marker file beside its programs instead.
set(CMAKE_INSTALL_BINDIR games CACHE PATH "Programs (Debian puts games in games/)")
include(GNUInstallDirs)
set(QV_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/quarvex CACHE PATH "The game's data")
foreach(dir IN ITEMS CMAKE_INSTALL_BINDIR QV_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, so that the tree can move")
  endif()
endforeach()
file(RELATIVE_PATH QV_DATA_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${QV_INSTALL_DATADIR})
set(QV_BUILD_TREE_MARKER quarvex-build-data)
configure_file(${CMAKE_SOURCE_DIR}/cmake/qv_install_layout.h.in
               ${CMAKE_BINARY_DIR}/generated/qv_install_layout.h @ONLY)
