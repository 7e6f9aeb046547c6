# Install rules and the Debian packages. Two components, one package each: `game` (quarvex,
# its data, the desktop entry, the icon, its man page) and `server` (quarvex-server, its man
# page and its systemd unit, with no SDL), so an operator installs the server alone.
#
#   cmake --install build/release --prefix /usr     (DESTDIR=... to stage)
#   cd build/release && cpack -G DEB                   (package/quarvex*_<version>_<arch>.deb)

# A build tree's programs find the source tree's data through this file (app/data_dir.h); no
# install carries it.
file(GENERATE OUTPUT $<TARGET_FILE_DIR:quarvex>/${QV_BUILD_TREE_MARKER}
     CONTENT "${CMAKE_SOURCE_DIR}/data\n")

# The icon, painted at build time by our own painter; the man pages gzipped as Debian ships them.
set(QV_DIST ${CMAKE_BINARY_DIR}/dist)
set(QV_ICON_SIZE 128)
add_custom_command(OUTPUT ${QV_DIST}/quarvex.png
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_DIST}
                   COMMAND quarvex_icon ${CMAKE_SOURCE_DIR}/data ${QV_ICON_SIZE} ${QV_DIST}/quarvex.png
                   DEPENDS quarvex_icon ${CMAKE_SOURCE_DIR}/data/figures.tsv
                   COMMENT "Painting the icon")
set(QV_DIST_FILES ${QV_DIST}/quarvex.png)
foreach(page IN ITEMS quarvex quarvex-server)
  add_custom_command(OUTPUT ${QV_DIST}/${page}.6.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_DIST}
                     COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/dist/${page}.6
                             ${QV_DIST}/${page}.6.gz
                     DEPENDS ${CMAKE_SOURCE_DIR}/dist/${page}.6 VERBATIM)
  list(APPEND QV_DIST_FILES ${QV_DIST}/${page}.6.gz)
endforeach()
add_custom_target(qv_dist ALL DEPENDS ${QV_DIST_FILES})

set(QV_MAN6 ${CMAKE_INSTALL_MANDIR}/man6)
install(TARGETS quarvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${QV_INSTALL_DATADIR} COMPONENT game
        FILES_MATCHING PATTERN "*.tsv")
install(FILES ${CMAKE_SOURCE_DIR}/dist/quarvex.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${QV_DIST}/quarvex.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${QV_ICON_SIZE}x${QV_ICON_SIZE}/apps
        COMPONENT game)
install(FILES ${QV_DIST}/quarvex.6.gz DESTINATION ${QV_MAN6} COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarvex COMPONENT game)

if(TARGET quarvex-server)
  install(TARGETS quarvex-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
  install(FILES ${QV_DIST}/quarvex-server.6.gz DESTINATION ${QV_MAN6} COMPONENT server)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarvex-server COMPONENT server)
  # The unit names the program by the prefix of the install (cpack's /usr included), so it is
  # written when installing.
  install(CODE "
    set(QV_SERVER_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quarvex-server\")
    configure_file(\"${CMAKE_SOURCE_DIR}/dist/quarvex-server.service.in\"
                   \"${QV_DIST}/quarvex-server.service\" @ONLY)" COMPONENT server)
  install(FILES ${QV_DIST}/quarvex-server.service DESTINATION lib/systemd/system
          COMPONENT server)
endif()

# The packages: each component's description gives its summary line. Shlibdeps gives the libraries' packages; the game also draws with Debian's
# DejaVu fonts, which no library names.
set(QV_PACKAGE_MAINTAINER "Quarvex developers <maintainers@quarvex.invalid>"
    CACHE STRING "The Maintainer field of the Debian packages")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvex)
set(CPACK_PACKAGE_VENDOR "Quarvex developers")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
if(TARGET quarvex-server)
  list(APPEND CPACK_COMPONENTS_ALL server)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QV_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME quarvex)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "2D fighting game\nA fighting game for one player against the computer, in tournaments\nor online against other players through a game server.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME quarvex-server)
# Reload systemd on install and removal, stop a running server before removal.
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/dist/server-scripts/postinst
    ${CMAKE_SOURCE_DIR}/dist/server-scripts/prerm ${CMAKE_SOURCE_DIR}/dist/server-scripts/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "game server of the Quarvex fighting game\nThe server that online Quarvex games meet on: lobby, arenas, chat and the\nboss event. Its systemd unit is installed, not enabled.")
include(CPack)
