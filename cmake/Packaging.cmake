# SPDX-License-Identifier: GPL-3.0-or-later
# Installation as a Linux desktop expects it, and the Debian package (`make package`).
#
#   bin/LORVEN                                    the program
#   bin/lorven                                    starts the program in the help file's folder
#   bin/lorven-key                                the instructor's answer key
#   bin/lorven-helpcheck                          what it would do with a help file
#   share/lorven/LORVEN.dac                       the help file; with the prefix /usr (the
#                                                 Debian package) a link to /etc/lorven/LORVEN.dac
#   share/icons/hicolor/<N>x<N>/apps/lorven.png   the icon, 16 to 256 pixels
#   share/icons/hicolor/scalable/apps/lorven.svg
#   share/applications/lorven.desktop             the menu entry
#   share/metainfo/<id>.metainfo.xml              the AppStream description, for software centres
#   share/man/man1/LORVEN.1.gz, lorven.1.gz,      the manual pages, English and Russian
#     lorven-key.1.gz, lorven-helpcheck.1.gz;
#     share/man/ru/man1/…
#   share/doc/lorven/copyright, changelog.gz      the licences, in Debian's machine-readable
#                                                 format, and the release history
#
# The program reads its help file by the bare name LORVEN.dac from the working
# directory, so the help file has a data folder of its own and the desktop entry
# and the lorven command start the program there.

include(GNUInstallDirs)

# Qt's project set-up asks for a run path next to the program ($ORIGIN/../lib);
# the installed program needs only the system's libraries, so it gets none.
set_target_properties(LORVEN lorven-key lorven-helpcheck PROPERTIES INSTALL_RPATH "")
install(TARGETS LORVEN lorven-key lorven-helpcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The stripped programs (the package's) also lose the compiler's version notes
# in .comment, as Debian's own packages do.
if(CMAKE_OBJCOPY)
    install(CODE "set(lorven_objcopy \"${CMAKE_OBJCOPY}\")
                  set(lorven_program_dir \"${CMAKE_INSTALL_BINDIR}\")")
    install(CODE [[
        if(CMAKE_INSTALL_DO_STRIP)
            if(NOT IS_ABSOLUTE "${lorven_program_dir}")
                set(lorven_program_dir "${CMAKE_INSTALL_PREFIX}/${lorven_program_dir}")
            endif()
            foreach(program LORVEN lorven-key lorven-helpcheck)
                execute_process(COMMAND "${lorven_objcopy}" --remove-section=.comment
                                        "$ENV{DESTDIR}${lorven_program_dir}/${program}"
                                COMMAND_ERROR_IS_FATAL ANY)
            endforeach()
        endif()
    ]])
endif()

# The help file is the department's to replace. Installed with the prefix /usr
# (the Debian package), it lives in /etc/lorven, where dpkg keeps it as a
# configuration file: a department's own copy stays through a reinstall and an
# upgrade (dpkg asks before replacing a changed one) and goes only with a
# purge; the program's folder share/lorven holds a link to it, so the program
# and its launchers find it as before. Under any other prefix it is a plain
# file in share/lorven.
set(LORVEN_SYSTEM_HELP /etc/lorven/LORVEN.dac)
set(lorven_help_file ${CMAKE_SOURCE_DIR}/assets/LORVEN.dac)
if(EXISTS ${lorven_help_file})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install/help)
    file(CREATE_LINK ${LORVEN_SYSTEM_HELP} ${CMAKE_BINARY_DIR}/install/help/LORVEN.dac SYMBOLIC)
    install(CODE "
        set(lorven_help_file \"${lorven_help_file}\")
        set(lorven_help_link \"${CMAKE_BINARY_DIR}/install/help/LORVEN.dac\")
        set(lorven_system_help \"${LORVEN_SYSTEM_HELP}\")
        set(lorven_help_dir \"${CMAKE_INSTALL_DATADIR}/lorven\")
    ")
    install(CODE [[
        if(NOT IS_ABSOLUTE "${lorven_help_dir}")
            set(lorven_help_dir "${CMAKE_INSTALL_PREFIX}/${lorven_help_dir}")
        endif()
        if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
            get_filename_component(lorven_system_help_dir "${lorven_system_help}" DIRECTORY)
            file(INSTALL DESTINATION "${lorven_system_help_dir}" TYPE FILE FILES "${lorven_help_file}")
            file(INSTALL DESTINATION "${lorven_help_dir}" TYPE FILE FILES "${lorven_help_link}")
        else()
            file(INSTALL DESTINATION "${lorven_help_dir}" TYPE FILE FILES "${lorven_help_file}")
        endif()
    ]])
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

# The desktop entry and the lorven command name absolute paths, which are only
# known when installing: `cmake --install --prefix` and the package (prefix /usr)
# may each differ from the prefix the build was configured with. So they are
# written at install time from the prefix in force then (cmake/Launchers.cmake);
# DESTDIR is honoured by file(INSTALL). CPack's DEB generator installs with the
# prefix /usr into a DESTDIR staging folder, so the packaged entry names /usr (an
# archive generator would not: it puts the staging folder itself into the prefix).
install(CODE "
    set(lorven_launchers_script \"${CMAKE_SOURCE_DIR}/cmake/Launchers.cmake\")
    set(lorven_launchers_folder \"${CMAKE_BINARY_DIR}/install\")
    set(lorven_bindir \"${CMAKE_INSTALL_BINDIR}\")
    set(lorven_datadir \"${CMAKE_INSTALL_DATADIR}\")
")
install(CODE [[
    foreach(dir bindir datadir)
        if(NOT IS_ABSOLUTE "${lorven_${dir}}")
            set(lorven_${dir} "${CMAKE_INSTALL_PREFIX}/${lorven_${dir}}")
        endif()
    endforeach()
    include("${lorven_launchers_script}")
    lorven_write_launchers("${lorven_launchers_folder}" "${lorven_bindir}" "${lorven_datadir}")
    file(INSTALL DESTINATION "${lorven_datadir}/applications" TYPE FILE
         FILES "${lorven_launchers_folder}/lorven.desktop")
    file(INSTALL DESTINATION "${lorven_bindir}" TYPE PROGRAM FILES "${lorven_launchers_folder}/lorven")
]])

# The Debian package: lorven_<version>_<architecture>.deb, the version with the
# department's local suffix if the build has one (cmake/Version.cmake).
set(LORVEN_PACKAGE_MAINTAINER "Кафедра (укажите название) <lab@example.org>" CACHE STRING
    "Maintainer of the Debian package: the department that hands the program out fills this in")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lorven)
set(CPACK_PACKAGE_VERSION ${LORVEN_VERSION})
set(CPACK_PACKAGE_CONTACT "${LORVEN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Лорвен: лабораторная работа «система передачи АИМ-ВР» / TDM-PAM transmission lab")
set(CPACK_PACKAGE_DESCRIPTION [[
Учебная программа к лабораторной работе по трёхканальной системе передачи
с временным разделением каналов и амплитудно-импульсной модуляцией (АИМ-ВР).
Студент читает описание работы, проходит допуск, затем снимает осциллограммы
в пятнадцати контрольных точках структурной схемы и измеряет уровни сигнала
и переходных помех на выходе второго канала. Для преподавателя в пакете
есть lorven-key: ключ к работе (уровни, отсчёты, рисунки SVG, отчёт HTML
и PDF, ключ и бланки отчёта для группы в PDF из списка группы в CSV, .xlsx
или .ods).

A teaching program for a university laboratory work on a three-channel
transmission system with time-division multiplexing and pulse-amplitude
modulation: an admittance quiz, a simulated oscilloscope showing the waveforms
at fifteen test points, and a level meter for signal and crosstalk levels.
For the instructor, lorven-key computes the answer key (levels, samples,
SVG pictures, an HTML or PDF report, and for a class, from its register as
CSV, .xlsx or .ods, the key and the students' worksheets as PDF). The user
interface is in Russian.]])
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
# The help file in /etc is a configuration file of the package (see above).
file(WRITE ${CMAKE_BINARY_DIR}/packaging/control/conffiles "${LORVEN_SYSTEM_HELP}\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/control/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

# The release history, licences, manual pages and AppStream description, made
# in <build>/packaging. Debian wants the history and the manual pages compressed
# with gzip at its highest level and without a time stamp (-9n).
set(lorven_packaging_src ${CMAKE_SOURCE_DIR}/packaging)
set(lorven_packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(lorven_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/lorven)
find_program(LORVEN_GZIP gzip REQUIRED)

# The newest entry of the release history must be this version; its date is
# the release date that the manual pages and the AppStream description give.
# A department's local build gets an entry of its own on top, dated when it
# is configured (or at SOURCE_DATE_EPOCH, for a reproducible build).
set(lorven_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
file(READ ${lorven_packaging_src}/changelog.in lorven_changelog_text)
if(NOT LORVEN_LOCAL_VERSION STREQUAL "")
    # Debian's date format, with English names whatever the locale.
    set(lorven_weekdays Sun Mon Tue Wed Thu Fri Sat)
    string(TIMESTAMP lorven_weekday "%w" UTC)
    string(TIMESTAMP lorven_month "%m" UTC)
    math(EXPR lorven_month "${lorven_month} - 1")
    list(GET lorven_weekdays ${lorven_weekday} lorven_weekday)
    list(GET lorven_months ${lorven_month} lorven_month)
    string(TIMESTAMP lorven_local_date "${lorven_weekday}, %d ${lorven_month} %Y %H:%M:%S +0000" UTC)
    string(PREPEND lorven_changelog_text
        "lorven (${LORVEN_VERSION}) unstable; urgency=medium\n\n"
        "  * Local build ${LORVEN_LOCAL_VERSION} of version ${PROJECT_VERSION}, made by the\n"
        "    department that hands the program out.\n\n"
        " -- @LORVEN_PACKAGE_MAINTAINER@  ${lorven_local_date}\n\n")
endif()
string(REGEX REPLACE "\n$" "" lorven_changelog "${lorven_changelog_text}")
string(REPLACE ";" "\\;" lorven_changelog "${lorven_changelog}")
string(REPLACE "\n" ";" lorven_changelog "${lorven_changelog}")
list(GET lorven_changelog 0 lorven_newest)
string(FIND "${lorven_newest}" "lorven (${LORVEN_VERSION}) " lorven_at)
if(NOT lorven_at EQUAL 0)
    message(FATAL_ERROR "packaging/changelog.in begins with '${lorven_newest}': "
                        "add an entry for version ${PROJECT_VERSION} at its top")
endif()
foreach(line IN LISTS lorven_changelog)
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        # Two digits each: 100 + day and 101 + the month's index, less the 1.
        math(EXPR lorven_day "100 + ${CMAKE_MATCH_1}")
        list(FIND lorven_months ${CMAKE_MATCH_2} lorven_month)
        math(EXPR lorven_month "101 + ${lorven_month}")
        string(SUBSTRING ${lorven_day} 1 2 lorven_day)
        string(SUBSTRING ${lorven_month} 1 2 lorven_month)
        set(LORVEN_RELEASE_DATE ${CMAKE_MATCH_3}-${lorven_month}-${lorven_day})
        break()
    endif()
endforeach()
if(NOT LORVEN_RELEASE_DATE)
    message(FATAL_ERROR "packaging/changelog.in: no signature line with a date in its newest entry")
endif()

# <source> compressed as <output> (which ends in .gz) at build time.
function(lorven_gzip source output)
    string(REGEX REPLACE "\\.gz$" "" plain "${output}")
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
        COMMAND ${LORVEN_GZIP} -9nf ${plain}
        DEPENDS ${source}
        VERBATIM)
endfunction()

configure_file(${lorven_packaging_src}/changelog.in ${lorven_packaging_out}/src/changelog.stock COPYONLY)
file(CONFIGURE OUTPUT ${lorven_packaging_out}/src/changelog CONTENT "${lorven_changelog_text}" @ONLY)
lorven_gzip(${lorven_packaging_out}/src/changelog ${lorven_packaging_out}/changelog.gz)
set(lorven_packaging_files ${lorven_packaging_out}/changelog.gz)
install(FILES ${lorven_packaging_src}/copyright ${lorven_packaging_out}/changelog.gz
        DESTINATION ${lorven_docdir})

# Manual pages: the program and the lorven command share one page (lorven.1 is
# a link to LORVEN.1), in English and in Russian; lorven-key and lorven-helpcheck
# have their own, one in each language.
foreach(page LORVEN.1 ru/LORVEN.1 lorven-key.1 ru/lorven-key.1 lorven-helpcheck.1 ru/lorven-helpcheck.1)
    configure_file(${lorven_packaging_src}/man/${page}.in ${lorven_packaging_out}/src/man/${page} @ONLY)
    lorven_gzip(${lorven_packaging_out}/src/man/${page} ${lorven_packaging_out}/man/${page}.gz)
    list(APPEND lorven_packaging_files ${lorven_packaging_out}/man/${page}.gz)
endforeach()
foreach(lang "" ru/)
    file(MAKE_DIRECTORY ${lorven_packaging_out}/man/${lang})
    file(CREATE_LINK LORVEN.1.gz ${lorven_packaging_out}/man/${lang}lorven.1.gz SYMBOLIC)
    install(FILES ${lorven_packaging_out}/man/${lang}LORVEN.1.gz ${lorven_packaging_out}/man/${lang}lorven.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}man1)
endforeach()
install(FILES ${lorven_packaging_out}/man/lorven-key.1.gz ${lorven_packaging_out}/man/lorven-helpcheck.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${lorven_packaging_out}/man/ru/lorven-key.1.gz ${lorven_packaging_out}/man/ru/lorven-helpcheck.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

add_custom_target(lorven_packaging_files ALL DEPENDS ${lorven_packaging_files})

# The AppStream description, by which software centres list the program. Its
# id and the site where the department publishes the program (the pictures of
# docs/screenshots are expected in its screenshots/ folder) are settings of the
# build, like the maintainer.
set(LORVEN_APPSTREAM_ID "org.example.lorven" CACHE STRING
    "AppStream id of the program: the department's domain name reversed, then .lorven")
set(LORVEN_SITE "https://example.org/lorven" CACHE STRING
    "Web page of the program; the screenshots are expected in its screenshots/ folder")
foreach(setting APPSTREAM_ID SITE)
    string(REPLACE "&" "&amp;" LORVEN_${setting}_XML "${LORVEN_${setting}}")
    string(REPLACE "<" "&lt;" LORVEN_${setting}_XML "${LORVEN_${setting}_XML}")
endforeach()
configure_file(${lorven_packaging_src}/lorven.metainfo.xml.in
               ${lorven_packaging_out}/${LORVEN_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${lorven_packaging_out}/${LORVEN_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
