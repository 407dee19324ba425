# SPDX-License-Identifier: GPL-3.0-or-later
# The two ways of starting an installed Лорвен in the folder of its help file,
# which it reads by its bare name from the working directory:
#   lorven.desktop   the menu entry: Path is the help file's folder, Exec the program
#   lorven           a command for the terminal: changes to that folder and runs the program
# Both name absolute paths, known only when installing, and each is written in
# its own format's quoting so that any prefix works: blanks, quotes, %, $,
# backslashes, even a line break.
#
# Included by the install code, or run as a script (the packaging tests do):
#   cmake -DOUT=<folder> -DBINDIR=<absolute> -DDATADIR=<absolute> -P Launchers.cmake

set(lorven_launchers_dir "${CMAKE_CURRENT_LIST_DIR}")

# A value of the desktop entry's string type: backslash, line break, tab and
# carriage return are written as escapes.
function(lorven_desktop_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Exec running one program, given by its absolute path. A literal % is written
# %% (a lone one would start a field code); a path with a reserved character is
# quoted, with ", `, $ and \ escaped inside the quotes; and the whole command
# line is then a string value, so its backslashes are escaped once more.
# GLib looks the program up before it turns %% back into %, and would hide an
# entry whose program path has a % in it; through env the program it looks up
# is env, and env is given the path with % restored.
function(lorven_desktop_exec out program)
    string(REPLACE "%" "%%" arg "${program}")
    if(arg MATCHES "[] \t\n\"'><~|&;$*?#()`[]" OR arg MATCHES "\\\\")
        string(REPLACE "\\" "\\\\" arg "${arg}")
        string(REPLACE "\"" "\\\"" arg "${arg}")
        string(REPLACE "`" "\\`" arg "${arg}")
        string(REPLACE "$" "\\$" arg "${arg}")
        set(arg "\"${arg}\"")
    endif()
    if(program MATCHES "%")
        set(arg "env ${arg}")
    endif()
    lorven_desktop_string(arg "${arg}")
    set(${out} "${arg}" PARENT_SCOPE)
endfunction()

# One word for the POSIX shell: in single quotes, each ' written as '\''.
function(lorven_shell_word out value)
    string(REPLACE "'" "'\\''" value "${value}")
    set(${out} "'${value}'" PARENT_SCOPE)
endfunction()

# Writes lorven.desktop and lorven into <folder> for a program installed as
# <bindir>/LORVEN with its help file in <datadir>/lorven (both absolute).
function(lorven_write_launchers folder bindir datadir)
    set(program "${bindir}/LORVEN")
    set(help_dir "${datadir}/lorven")
    lorven_desktop_exec(LORVEN_DESKTOP_EXEC "${program}")
    lorven_desktop_string(LORVEN_DESKTOP_PATH "${help_dir}")
    lorven_shell_word(LORVEN_SHELL_PROGRAM "${program}")
    lorven_shell_word(LORVEN_SHELL_HELP_DIR "${help_dir}")
    configure_file("${lorven_launchers_dir}/../shell/lorven.desktop.in" "${folder}/lorven.desktop" @ONLY)
    configure_file("${lorven_launchers_dir}/../packaging/lorven.in" "${folder}/lorven" @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    lorven_write_launchers("${OUT}" "${BINDIR}" "${DATADIR}")
endif()
