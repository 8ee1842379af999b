# Installs Telorix as a desktop program (binaries, menu entry, icons, the
# project file type) and packs it for Debian with `cpack -G DEB`.
include(GNUInstallDirs)

install(TARGETS telorix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET telorix-sim)
    install(TARGETS telorix-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(TELORIX_DATA ${PROJECT_SOURCE_DIR}/data)
install(FILES ${TELORIX_DATA}/telorix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TELORIX_DATA}/telorix.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size IN LISTS TELORIX_ICON_SIZES)
    install(FILES ${TELORIX_DATA}/icons/telorix-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME telorix.png)
endforeach()
install(FILES ${TELORIX_DATA}/icons/telorix.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian package. Linked libraries come from dpkg-shlibdeps; what Qt loads
# at run time without linking it (platform plugins, German Qt texts, the
# panel font) is named here. The menu, MIME and icon caches are refreshed
# by dpkg triggers of their owners, so no maintainer scripts.
set(TELORIX_MAINTAINER "Telorix-Entwickler <telorix@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME telorix)
set(CPACK_PACKAGE_VENDOR Telorix)
set(CPACK_PACKAGE_CONTACT ${TELORIX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Telorix lays out instruments (numeric displays, analog scales, LEDs,"
    "time charts, buttons, switch bars, a file recorder) on sheets, binds"
    "them by formulas to the channels of devices that talk over a serial"
    "line or UDP and runs the panel. German user interface."
    "."
    "telorix-sim plays a device from a small scenario file, for trying"
    "panels without hardware.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The build keeps its debug information; the package does not.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)
