# Installation (GNU layout) and the Debian package (CPack DEB).
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(QEL_RELEASE_DATE "2026-12-13")
set(QEL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS qelctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET qel-cabinet-sim)
  install(TARGETS qel-cabinet-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET qel)
  install(TARGETS qel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The shipped data, where an installed program looks for its seed files
# (<prefix>/share/qel beside <prefix>/bin); data/src holds only the sources
# some of them are generated from.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qel
        PATTERN "src" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/src/communes-fr.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)

# Desktop integration.
install(FILES ${QEL_PACKAGING_DIR}/fr.veltrane.qel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QEL_PACKAGING_DIR}/fr.veltrane.qel.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME fr.veltrane.qel.xml)
install(FILES ${QEL_PACKAGING_DIR}/fr.veltrane.qel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QEL_PACKAGING_DIR}/icons/fr.veltrane.qel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${QEL_PACKAGING_DIR}/icons/${size}x${size}/fr.veltrane.qel.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${QEL_PACKAGING_DIR}/completion/qelctl
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
if(EXISTS ${PROJECT_SOURCE_DIR}/docs/guide)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/guide)
endif()

# Manual pages, made from each program's --help at build time.
set(QEL_MAN_PAGES)
foreach(prog qel qelctl qel-cabinet-sim)
  if(TARGET ${prog})
    set(page ${PROJECT_BINARY_DIR}/man/${prog}.1)
    add_custom_command(
      OUTPUT ${page} ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${prog}>
              -DTEMPLATE=${QEL_PACKAGING_DIR}/man/${prog}.1.in -DOUT=${page}
              -DVERSION=${PROJECT_VERSION} -DDATE=${QEL_RELEASE_DATE}
              -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
      COMMAND sh -c "gzip -9n < '${page}' > '${page}.gz'"
      DEPENDS ${prog} ${QEL_PACKAGING_DIR}/man/${prog}.1.in ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
      VERBATIM)
    list(APPEND QEL_MAN_PAGES ${page})
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
add_custom_target(qel_man_pages ALL DEPENDS ${QEL_MAN_PAGES})

# Debian's copyright and changelog files.
set(QEL_DEB_DOC ${PROJECT_BINARY_DIR}/debian-doc)
add_custom_command(
  OUTPUT ${QEL_DEB_DOC}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QEL_DEB_DOC}
  COMMAND sh -c "gzip -9n < '${QEL_PACKAGING_DIR}/changelog' > '${QEL_DEB_DOC}/changelog.gz'"
  DEPENDS ${QEL_PACKAGING_DIR}/changelog VERBATIM)
add_custom_target(qel_deb_doc ALL DEPENDS ${QEL_DEB_DOC}/changelog.gz)
install(FILES ${QEL_PACKAGING_DIR}/copyright ${QEL_DEB_DOC}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qel)
set(CPACK_PACKAGE_VENDOR "Veltrane Electric")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Veltrane Electric <qel@veltrane.fr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration and maintenance tool for QEL public lighting regulators")
set(CPACK_PACKAGE_DESCRIPTION
    "Technicians and lighting supervisors prepare a QEL cabinet's configuration\n(site, lamps, cycles, special dates, contactor), find cabinets on a serial,\nmodem or TCP/IP line, send and read configurations, set the clock, download\nthe logbook, watch live values, drive tests and simulate switching and\nsavings. Includes the command-line tool qelctl and the cabinet simulator\nqel-cabinet-sim.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
