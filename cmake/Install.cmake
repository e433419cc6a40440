# Installation on Linux desktops and the Debian package.
#
#   cmake --install build [--prefix /usr]   the program, the command-line
#       tools, the desktop entry, the icon, the AppStream metainfo and the
#       man pages, in the places the freedesktop and FHS rules name;
#   cd build && cpack -G DEB                a .deb of the same tree.
#
# A tool under tools/ (vb_installed_tools) is installed with its man page
# packaging/man/NAME.1 when that page exists.

include(GNUInstallDirs)

set(VB_APP_ID "com.quenmark.Vitabrook")
set(VB_LICENSE "LicenseRef-proprietary")
set(packaging "${PROJECT_SOURCE_DIR}/packaging")

if(TARGET vitabrook)
    install(TARGETS vitabrook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES "${packaging}/linux/${VB_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES "${packaging}/linux/${VB_APP_ID}.svg"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    configure_file("${packaging}/linux/${VB_APP_ID}.metainfo.xml.in"
                   "${CMAKE_BINARY_DIR}/packaging/${VB_APP_ID}.metainfo.xml" @ONLY)
    install(FILES "${CMAKE_BINARY_DIR}/packaging/${VB_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES "${packaging}/man/vitabrook.1" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

vb_installed_tools(tools)
foreach(tool IN LISTS tools)
    if(NOT TARGET ${tool})
        continue()
    endif()
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(EXISTS "${packaging}/man/${tool}.1")
        install(FILES "${packaging}/man/${tool}.1" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endforeach()

# The Debian package. dpkg-shlibdeps finds the libraries the programs link;
# the rest are what the program opens at run time.
set(CPACK_PACKAGE_NAME "vitabrook")
set(CPACK_PACKAGE_VENDOR "Quenmark")
set(CPACK_PACKAGE_CONTACT "Quenmark <vitabrook@quenmark.com>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write your career information once, send résumés and cover letters")
set(CPACK_PACKAGE_DESCRIPTION "Vitabrook takes your career information once through a wizard and composes\
 résumés and cover letters from it in a catalogue of designs, bundled with target\
 companies and address labels in presentation packages to print, export or e-mail.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "editors")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quenmark.com/vitabrook/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hunspell-en-us, xdg-utils, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager, libreoffice-writer")
include(CPack)
