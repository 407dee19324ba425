# The RTF reader as a library of its own: the program's build and the fuzz
# project both include this file, so the reader is compiled once per build.
add_library(lorven_rtf STATIC
    ${CMAKE_CURRENT_LIST_DIR}/rtfreader.h ${CMAKE_CURRENT_LIST_DIR}/rtfreader.cpp
)
get_filename_component(lorven_rtf_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
target_include_directories(lorven_rtf PUBLIC ${lorven_rtf_root})
target_link_libraries(lorven_rtf PUBLIC Qt6::Gui)
