# SPDX-License-Identifier: GPL-3.0-or-later
# The RTF reader as a library of its own, built once for the program and its
# tests; the fuzz project includes this file too and adds its instrumentation.
# Sources are found from this file, so the including project may live
# anywhere; "rtf/rtfreader.h" resolves from the project root.
add_library(lorven_rtf STATIC
    ${CMAKE_CURRENT_LIST_DIR}/rtfreader.h ${CMAKE_CURRENT_LIST_DIR}/rtfreader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtflimits.h
    ${CMAKE_CURRENT_LIST_DIR}/rtflexer.h ${CMAKE_CURRENT_LIST_DIR}/rtflexer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codepages.h ${CMAKE_CURRENT_LIST_DIR}/codepages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtfwords.h ${CMAKE_CURRENT_LIST_DIR}/rtfwords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtfsink.h ${CMAKE_CURRENT_LIST_DIR}/rtfsink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtffonts.h ${CMAKE_CURRENT_LIST_DIR}/rtffonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtflists.h ${CMAKE_CURRENT_LIST_DIR}/rtflists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtfbuilder.h ${CMAKE_CURRENT_LIST_DIR}/rtfbuilder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtfwriting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rtftables.h ${CMAKE_CURRENT_LIST_DIR}/rtftables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layoutestimate.h ${CMAKE_CURRENT_LIST_DIR}/layoutestimate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linebreaker.h ${CMAKE_CURRENT_LIST_DIR}/linebreaker.cpp
)
target_include_directories(lorven_rtf PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(lorven_rtf PUBLIC Qt6::Gui)
# Plain classes, no signals: nothing for Qt's meta-object compiler.
set_target_properties(lorven_rtf PROPERTIES AUTOMOC OFF)
