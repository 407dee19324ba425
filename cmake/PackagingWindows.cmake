# SPDX-License-Identifier: GPL-3.0-or-later
# Installation on Windows: one folder holding everything, and its installer
# (NSIS) and zip (`make windows`, through tools/build-windows.sh).
#
#   LORVEN.exe, lorven-key.exe, lorven-helpcheck.exe   the programs
#   LORVEN.dac                                          the help file, beside the program
#   Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, qt.conf    Qt, as shared libraries (LGPL)
#   plugins/platforms/qwindows.dll, qoffscreen.dll      Qt's window system; the
#                                                       checker's screenless one
#   translations/qtbase_ru.qm                           Qt's own texts in Russian
#   libstdc++-6.dll, libgcc_s_seh-1.dll,                the compiler's run-time
#     libwinpthread-1.dll, libssp-0.dll
#   fonts/*.ttf, *.otf                                  the faces the windows are drawn with
#   licenses/                                           the licences, and where the sources are
#
# The program reads its help file by the bare name from the working folder;
# the Start-menu shortcut starts it in this folder.

set(lorven_windows_prefix "${LORVEN_WINDOWS_PREFIX}")
set(lorven_qt_prefix "${lorven_windows_prefix}/qt")
set(lorven_mingw_runtime
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libssp-0.dll
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)

install(TARGETS LORVEN lorven-key lorven-helpcheck RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/assets/LORVEN.dac DESTINATION .)
install(FILES ${lorven_qt_prefix}/bin/Qt6Core.dll ${lorven_qt_prefix}/bin/Qt6Gui.dll
              ${lorven_qt_prefix}/bin/Qt6Widgets.dll ${lorven_mingw_runtime}
        DESTINATION .)
install(FILES ${lorven_qt_prefix}/plugins/platforms/qwindows.dll
              ${lorven_qt_prefix}/plugins/platforms/qoffscreen.dll
        DESTINATION plugins/platforms)
file(WRITE ${CMAKE_BINARY_DIR}/windows/qt.conf "[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n")
install(FILES ${CMAKE_BINARY_DIR}/windows/qt.conf DESTINATION .)
install(FILES /usr/share/qt6/translations/qtbase_ru.qm DESTINATION translations)

set(lorven_font_dir /usr/share/fonts/truetype/liberation)
set(lorven_libertine_dir /usr/share/fonts/opentype/linux-libertine)
install(FILES
    ${lorven_font_dir}/LiberationSans-Regular.ttf ${lorven_font_dir}/LiberationSans-Bold.ttf
    ${lorven_font_dir}/LiberationSans-Italic.ttf ${lorven_font_dir}/LiberationSans-BoldItalic.ttf
    ${lorven_font_dir}/LiberationSansNarrow-Regular.ttf ${lorven_font_dir}/LiberationSansNarrow-Bold.ttf
    ${lorven_font_dir}/LiberationSansNarrow-Italic.ttf ${lorven_font_dir}/LiberationSansNarrow-BoldItalic.ttf
    ${lorven_font_dir}/LiberationSerif-Regular.ttf ${lorven_font_dir}/LiberationSerif-Bold.ttf
    ${lorven_font_dir}/LiberationSerif-Italic.ttf ${lorven_font_dir}/LiberationSerif-BoldItalic.ttf
    ${lorven_libertine_dir}/LinLibertine_R.otf ${lorven_libertine_dir}/LinLibertine_RB.otf
    ${lorven_libertine_dir}/LinLibertine_RI.otf ${lorven_libertine_dir}/LinLibertine_RBI.otf
    DESTINATION fonts)

# The licences: the program's (GPL 3 or later), Qt's (LGPL 3), FFTW's (GPL 2
# or later), the faces' (SIL OFL, GPL with the font exception), and where the
# sources of each are (packaging/windows/SOURCES.txt).
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME LICENSE-Lorven.txt)
install(FILES ${lorven_windows_prefix}/licenses/qtbase-copyright.txt
              ${lorven_windows_prefix}/licenses/fftw3-copyright.txt
              ${lorven_windows_prefix}/licenses/LGPL-3.txt
              ${lorven_windows_prefix}/licenses/GPL-2.txt
        DESTINATION licenses)
install(FILES /usr/share/doc/fonts-liberation/copyright DESTINATION licenses RENAME fonts-liberation-copyright.txt)
install(FILES /usr/share/doc/fonts-linuxlibertine/copyright DESTINATION licenses RENAME fonts-linuxlibertine-copyright.txt)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/windows/SOURCES.txt DESTINATION licenses)

# The installer: Russian, into Program Files, a Start-menu shortcut started in
# the program's folder, an uninstaller that removes the folder; and a zip of
# the same folder for labs that copy it to their machines.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME "Lorven")
set(CPACK_PACKAGE_VENDOR "Lorven")
set(CPACK_PACKAGE_VERSION ${LORVEN_VERSION})
set(CPACK_PACKAGE_FILE_NAME "Lorven-${LORVEN_VERSION}-windows-x64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Lorven")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Лорвен: лабораторная работа по системе передачи АИМ-ВР")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/windows/LICENSE.txt)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/windows/LICENSE.txt COPYONLY)
set(CPACK_NSIS_DISPLAY_NAME "Лорвен")
set(CPACK_NSIS_PACKAGE_NAME "Лорвен")
set(CPACK_NSIS_INSTALLED_ICON_NAME "LORVEN.exe")
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/shell/lorven.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/shell/lorven.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MODIFY_PATH OFF)
# CPack's own installer script, made a 64-bit Unicode installer (the names
# are Cyrillic; a 64-bit program needs no 32-bit installer, which Windows
# would run through its 32-bit layer) and Russian only: its pages speak
# Russian on any system.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in lorven_nsis)
string(REPLACE "!insertmacro MUI_LANGUAGE \"English\"" "!insertmacro MUI_LANGUAGE \"LORVEN_ONE\""
       lorven_nsis "${lorven_nsis}")
string(REGEX REPLACE "!insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n" "" lorven_nsis "${lorven_nsis}")
string(REPLACE "LORVEN_ONE" "Russian" lorven_nsis "${lorven_nsis}")
# Before anything the script outputs, in place of its first comment line
# (the file opens with a byte-order mark).
string(REPLACE "; CPack install script designed for a nmake build" "Target amd64-unicode" lorven_nsis "${lorven_nsis}")
file(WRITE ${CMAKE_BINARY_DIR}/windows/cpack/NSIS.template.in "${lorven_nsis}")
list(PREPEND CPACK_MODULE_PATH ${CMAKE_BINARY_DIR}/windows/cpack)
# The shortcut is made here, so that it starts the program in its own folder.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "SetOutPath '$INSTDIR'\n  CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Лорвен.lnk' '$INSTDIR\\\\LORVEN.exe' '' '$INSTDIR\\\\LORVEN.exe' 0")
set(CPACK_NSIS_DELETE_ICONS_EXTRA
    "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Лорвен.lnk'")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "RMDir /r '$INSTDIR'")
include(CPack)
