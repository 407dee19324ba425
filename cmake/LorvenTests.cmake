# SPDX-License-Identifier: GPL-3.0-or-later
# lorven_qt_test(NAME SOURCES... LINK LIBRARIES...): a Qt Test program on the
# offscreen platform, run twice by ctest — once whole (NAME), and once with
# every test function in a process of its own (NAME.alone), which catches a
# function that passes only after another has run.
function(lorven_qt_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK")
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${arg_LINK} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    add_test(NAME ${name}.alone
             COMMAND sh ${PROJECT_SOURCE_DIR}/tests/each_function_alone.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} ${name}.alone PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
