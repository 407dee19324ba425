# SPDX-License-Identifier: GPL-3.0-or-later
# The local suffix of the version (-DLORVEN_LOCAL_VERSION): each case
# configures the small project beside this script in a folder of its own; an
# allowed suffix must reach lorven/version.h after "+", and Debian must order
# the version after the stock one; any other must stop the configure with a
# message that names the setting and says what is allowed.
#   cmake -DSOURCE=<source> -DVERSION=<project version> -DWORK=<scratch> -P check_version.cmake
set(allowed "" kaf1 "kaf1.2026+b~rc2" "kafedra.2026.spring1")
set(refused "kaf 1" kaf_1 kaf-1 каф1 "kaf1/2" "kaf1\"x" "kafedra.2026.spring12")
set(failures 0)
file(REMOVE_RECURSE "${WORK}")
find_program(dpkg dpkg)

# configure(N SUFFIX): configures case N; sets result and output.
macro(configure n suffix)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}/tests/version/project" -B "${WORK}/${n}"
                            "-DLORVEN_SOURCE_DIR=${SOURCE}" "-DLORVEN_PROJECT_VERSION=${VERSION}"
                            "-DLORVEN_LOCAL_VERSION=${suffix}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
endmacro()

set(n 0)
foreach(suffix IN LISTS allowed)
    math(EXPR n "${n} + 1")
    configure(${n} "${suffix}")
    if(suffix STREQUAL "")
        set(want "${VERSION}")
    else()
        set(want "${VERSION}+${suffix}")
    endif()
    if(NOT result EQUAL 0)
        message(SEND_ERROR "'${suffix}' refused:\n${output}")
        continue()
    endif()
    file(READ "${WORK}/${n}/lorven/version.h" header)
    string(FIND "${header}" "ProgramVersion[] = \"${want}\"" at)
    if(at EQUAL -1)
        message(SEND_ERROR "'${suffix}': version.h does not give ${want}:\n${header}")
    endif()
    if(dpkg AND NOT suffix STREQUAL "")
        execute_process(COMMAND "${dpkg}" --compare-versions "${want}" gt "${VERSION}" RESULT_VARIABLE newer)
        if(NOT newer EQUAL 0)
            message(SEND_ERROR "dpkg does not order ${want} after ${VERSION}")
        endif()
    endif()
    message(STATUS "allowed: '${suffix}' -> ${want}")
endforeach()

foreach(suffix IN LISTS refused)
    math(EXPR n "${n} + 1")
    configure(${n} "${suffix}")
    # CMake wraps a long message at its blanks.
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    string(FIND "${output}" "LORVEN_LOCAL_VERSION='${suffix}': the local suffix of the version may" at)
    if(result EQUAL 0 OR at EQUAL -1)
        message(SEND_ERROR "'${suffix}' not refused with its message (exit ${result}):\n${output}")
    elseif(EXISTS "${WORK}/${n}/lorven/version.h")
        message(SEND_ERROR "'${suffix}' refused, but version.h was written")
    else()
        message(STATUS "refused: '${suffix}'")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
