# SPDX-License-Identifier: GPL-3.0-or-later
# The program's version: the project's number, with a department's local
# suffix after "+" when the build is given one (-DLORVEN_LOCAL_VERSION=kaf1
# gives 2.2.0.1+kaf1). Debian orders 2.2.0.1+kaf1 after 2.2.0.1, so a package
# rebuilt with the department's help and credits replaces the stock one.
set(LORVEN_LOCAL_VERSION "" CACHE STRING
    "Local suffix of the version, after '+': letters, digits and . + ~ (e.g. kaf1)")

# At most this many characters: the About box shows the version on one line.
set(LORVEN_LOCAL_VERSION_MAX 20)

# lorven_write_version(FILE LOCAL): writes lorven/version.h as FILE from the
# project's version and the suffix LOCAL (empty for none), and sets
# LORVEN_VERSION, the full version, in the caller's scope. A suffix Debian
# does not allow in an upstream version after "+", or one too long for the
# About box, stops the configure with a message saying what is allowed.
function(lorven_write_version file local)
    set(version ${PROJECT_VERSION})
    if(NOT local STREQUAL "")
        string(LENGTH "${local}" length)
        if(NOT local MATCHES "^[A-Za-z0-9.+~]+$")
            message(FATAL_ERROR "LORVEN_LOCAL_VERSION='${local}': the local suffix of the version may "
                                "hold only Latin letters, digits and the characters . + ~ (for example kaf1)")
        elseif(length GREATER LORVEN_LOCAL_VERSION_MAX)
            message(FATAL_ERROR "LORVEN_LOCAL_VERSION='${local}': the local suffix of the version may be "
                                "at most ${LORVEN_LOCAL_VERSION_MAX} characters long, so that the About box shows it")
        endif()
        string(APPEND version "+${local}")
    endif()
    set(LORVEN_VERSION ${version})
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.h.in ${file} @ONLY)
    set(LORVEN_VERSION ${version} PARENT_SCOPE)
endfunction()
