# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged folder before packing: every file and folder gets
# the same time, so that the installer and the zip do not change with the
# times the build wrote its files at.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(CPACK_LORVEN_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @${CPACK_LORVEN_EPOCH} {} +
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not set the staged files' times")
endif()
