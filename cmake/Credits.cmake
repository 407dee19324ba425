# SPDX-License-Identifier: GPL-3.0-or-later
# The About box's credits: who made the program, for which department, under
# whom. A department that hands the program out sets them when configuring
# (README); the defaults are true of any department.
set(LORVEN_ABOUT_AUTHOR "Коллектив кафедры" CACHE STRING
    "About box: who made the program, the line under «Проект выполнил:»")
set(LORVEN_ABOUT_DEPARTMENT "университета" CACHE STRING
    "About box: the department's name, after «Заказчик: кафедра»")
set(LORVEN_ABOUT_SUPERVISOR "Преподаватель кафедры" CACHE STRING
    "About box: the project's supervisor, after «Руководитель проекта:»")

# lorven_write_credits(FILE AUTHOR DEPARTMENT SUPERVISOR): the credits as C++
# string literals in FILE. Backslashes, quotes and line breaks are escaped, so
# any value gives a valid header that holds the value unchanged.
function(lorven_write_credits file author department supervisor)
    foreach(field AUTHOR DEPARTMENT SUPERVISOR)
        string(TOLOWER ${field} argument)
        set(value "${${argument}}")
        string(REPLACE "\\" "\\\\" value "${value}")
        string(REPLACE "\"" "\\\"" value "${value}")
        string(REPLACE "\n" "\\n" value "${value}")
        string(REPLACE "\r" "\\r" value "${value}")
        set(LORVEN_CREDIT_${field} "${value}")
    endforeach()
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/credits.h.in ${file} @ONLY)
endfunction()
