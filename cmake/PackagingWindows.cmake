# SPDX-License-Identifier: GPL-3.0-or-later
# Installation on Windows: one folder holding everything, and its installer
# (NSIS) and zip (`make windows`, through tools/build-windows.sh).
#
#   LORVEN.exe, lorven-key.exe, lorven-helpcheck.exe   the programs
#   LORVEN.dac                                          the shipped help (the installer puts
#                                                       the help in use in %ProgramData%\Lorven)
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
# the Start-menu shortcut starts it in %ProgramData%\Lorven, where the
# department's help outlives updates; the zip's folder starts it beside the
# shipped help.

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
# or later), zlib's and libzip's (zlib, BSD 3-clause) when lorven-key.exe reads
# spreadsheets, the faces' (SIL OFL, GPL with the font exception), and where the
# sources of each are (packaging/windows/SOURCES.txt).
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME LICENSE-Lorven.txt)
install(FILES ${lorven_windows_prefix}/licenses/qtbase-copyright.txt
              ${lorven_windows_prefix}/licenses/fftw3-copyright.txt
              ${lorven_windows_prefix}/licenses/LGPL-3.txt
              ${lorven_windows_prefix}/licenses/GPL-2.txt
        DESTINATION licenses)
if(TARGET lorven_keysheet)
    install(FILES ${lorven_windows_prefix}/licenses/zlib-copyright.txt
                  ${lorven_windows_prefix}/licenses/libzip-copyright.txt
            DESTINATION licenses)
endif()
install(FILES /usr/share/doc/fonts-liberation/copyright DESTINATION licenses RENAME fonts-liberation-copyright.txt)
install(FILES /usr/share/doc/fonts-linuxlibertine/copyright DESTINATION licenses RENAME fonts-linuxlibertine-copyright.txt)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/windows/SOURCES.txt DESTINATION licenses)

# The installer (the project's own NSIS script) and the zip of the same folder.
set(LORVEN_INSTALLER_ICON ${CMAKE_BINARY_DIR}/shell/lorven.ico)
include(${CMAKE_CURRENT_LIST_DIR}/InstallerWindows.cmake)
