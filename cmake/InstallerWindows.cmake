# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer and zip of the installed folder (CPack: NSIS with the
# project's own script, packaging/windows/NSIS.template.in, and ZIP).
#
#   LORVEN_VERSION          the version the installer and its entry carry
#   LORVEN_INSTALLER_ICON   the installer's and uninstaller's icon (.ico)
#
# Two packings of the same build give the same bytes: every staged file and
# folder gets one time, SOURCE_DATE_EPOCH (from the environment at packing,
# else at configuring, else the last commit's time), and the zip's times are
# written in UTC. Each package gets a SHA-256 file beside it
# (NAME.sha256, as sha256sum writes and checks it).

set(lorven_root ${CMAKE_CURRENT_LIST_DIR}/..)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(lorven_epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git -C ${lorven_root} log -1 --format=%ct
                    OUTPUT_VARIABLE lorven_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE lorven_git ERROR_QUIET)
    if(NOT lorven_git EQUAL 0 OR NOT lorven_epoch MATCHES "^[0-9]+$")
        # Outside a git checkout: 2026-01-01, a fixed time after the zip
        # format's earliest (1980).
        set(lorven_epoch 1767225600)
    endif()
endif()
set(CPACK_LORVEN_EPOCH ${lorven_epoch})
set(CPACK_PRE_BUILD_SCRIPTS ${lorven_root}/cmake/installer/fixed-times.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${lorven_root}/cmake/installer/checksums.cmake)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME "Lorven")
set(CPACK_PACKAGE_VENDOR "Lorven")
set(CPACK_PACKAGE_VERSION ${LORVEN_VERSION})
set(CPACK_PACKAGE_FILE_NAME "Lorven-${LORVEN_VERSION}-windows-x64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Lorven")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Лорвен: лабораторная работа по системе передачи АИМ-ВР")
configure_file(${lorven_root}/LICENSE ${CMAKE_BINARY_DIR}/windows/LICENSE.txt COPYONLY)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/windows/LICENSE.txt)
set(CPACK_NSIS_MUI_ICON ${LORVEN_INSTALLER_ICON})
set(CPACK_NSIS_MUI_UNIICON ${LORVEN_INSTALLER_ICON})
# CPack looks for NSIS.template.in here first: the project's own script.
list(PREPEND CPACK_MODULE_PATH ${lorven_root}/packaging/windows)
include(CPack)
