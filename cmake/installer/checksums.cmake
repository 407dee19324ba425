# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after packing: the zip rewritten so that two packings give the
# same bytes (cmake/installer/same_zip.py), then NAME.sha256 beside each
# package, in the form `sha256sum -c` checks ("HASH  NAME").
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(CPACK_LORVEN_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    get_filename_component(name ${package} NAME)
    if(name MATCHES "\\.zip$")
        execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/same_zip.py ${package} ${CPACK_LORVEN_EPOCH}
                        RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "could not rewrite ${name} with fixed times")
        endif()
    endif()
    file(SHA256 ${package} hash)
    file(WRITE ${CPACK_PACKAGE_DIRECTORY}/${name}.sha256 "${hash}  ${name}\n")
endforeach()
