# Installation as a Linux desktop expects it, and the Debian package (`make package`).
#
#   bin/LORVEN                                    the program
#   bin/lorven-key                                the instructor's answer key
#   share/lorven/LORVEN.dac                       the help file
#   share/icons/hicolor/<N>x<N>/apps/lorven.png   the icon, 16 to 256 pixels
#   share/icons/hicolor/scalable/apps/lorven.svg
#   share/applications/lorven.desktop             the menu entry
#
# The program reads its help file by the bare name LORVEN.dac from the working
# directory, so the help file has a data folder of its own and the desktop entry
# starts the program there (its Path key).

include(GNUInstallDirs)

# Qt's project set-up asks for a run path next to the program ($ORIGIN/../lib);
# the installed program needs only the system's libraries, so it gets none.
set_target_properties(LORVEN lorven-key PROPERTIES INSTALL_RPATH "")
install(TARGETS LORVEN lorven-key RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(lorven_help_file ${CMAKE_SOURCE_DIR}/assets/LORVEN.dac)
if(EXISTS ${lorven_help_file})
    install(FILES ${lorven_help_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/lorven)
else()
    message(WARNING "assets/LORVEN.dac is missing: the installed program will have no help")
endif()

set(lorven_icon_dir ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 16 32 48 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/lorven-${size}.png
            DESTINATION ${lorven_icon_dir}/${size}x${size}/apps
            RENAME lorven.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${lorven_icon_dir}/scalable/apps
        RENAME lorven.svg)

# The desktop entry names absolute paths, which are only known when installing:
# `cmake --install --prefix` and the package (prefix /usr) may each differ from
# the prefix the build was configured with. So it is written at install time
# from the prefix in force then; DESTDIR is honoured by file(INSTALL). CPack's
# DEB generator installs with the prefix /usr into a DESTDIR staging folder, so
# the packaged entry names /usr (an archive generator would not: it puts the
# staging folder itself into the prefix).
install(CODE "
    set(lorven_desktop_template \"${CMAKE_SOURCE_DIR}/shell/lorven.desktop.in\")
    set(lorven_desktop_file \"${CMAKE_BINARY_DIR}/install/lorven.desktop\")
    set(lorven_bindir \"${CMAKE_INSTALL_BINDIR}\")
    set(lorven_datadir \"${CMAKE_INSTALL_DATADIR}\")
")
install(CODE [[
    foreach(dir bindir datadir)
        if(NOT IS_ABSOLUTE "${lorven_${dir}}")
            set(lorven_${dir} "${CMAKE_INSTALL_PREFIX}/${lorven_${dir}}")
        endif()
    endforeach()
    set(LORVEN_DESKTOP_PATH "${lorven_datadir}/lorven")
    # Exec takes a command line: a path with blanks or shell characters is quoted.
    set(LORVEN_DESKTOP_EXEC "${lorven_bindir}/LORVEN")
    if(LORVEN_DESKTOP_EXEC MATCHES "[] \t\"'\\><~|&;$*?#()`[]")
        string(REGEX REPLACE "([\"`$])" "\\\\\\1" LORVEN_DESKTOP_EXEC "${LORVEN_DESKTOP_EXEC}")
        set(LORVEN_DESKTOP_EXEC "\"${LORVEN_DESKTOP_EXEC}\"")
    endif()
    configure_file("${lorven_desktop_template}" "${lorven_desktop_file}" @ONLY)
    file(INSTALL DESTINATION "${lorven_datadir}/applications" TYPE FILE FILES "${lorven_desktop_file}")
]])

# The Debian package: lorven_<version>_<architecture>.deb.
set(LORVEN_PACKAGE_MAINTAINER "Кафедра (укажите название) <lab@example.org>" CACHE STRING
    "Maintainer of the Debian package: the department that hands the program out fills this in")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lorven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${LORVEN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Лорвен: лабораторная работа «система передачи АИМ-ВР» / TDM-PAM transmission lab")
set(CPACK_PACKAGE_DESCRIPTION [[
Учебная программа к лабораторной работе по трёхканальной системе передачи
с временным разделением каналов и амплитудно-импульсной модуляцией (АИМ-ВР).
Студент читает описание работы, проходит допуск, затем снимает осциллограммы
в пятнадцати контрольных точках структурной схемы и измеряет уровни сигнала
и переходных помех на выходе второго канала. Для преподавателя в пакете
есть lorven-key: ключ к работе (уровни, отсчёты, рисунки SVG, отчёт HTML).

A teaching program for a university laboratory work on a three-channel
transmission system with time-division multiplexing and pulse-amplitude
modulation: an admittance quiz, a simulated oscilloscope showing the waveforms
at fifteen test points, and a level meter for signal and crosstalk levels.
For the instructor, lorven-key computes the answer key (levels, samples,
SVG pictures, an HTML report). The user interface is in Russian.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LORVEN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Libraries are found by dpkg-shlibdeps; the fonts are asked for by name
# (Arial, Times New Roman) and come from the two font packages; Qt's own
# texts (context menus, standard buttons) in Russian come from the translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-linuxlibertine, qt6-translations-l10n")

include(CPack)
