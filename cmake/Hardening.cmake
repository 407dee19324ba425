# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian asks of the programs it ships, for every target of the
# build: a stack protector and stack-clash checks, control-flow protection where
# the processor has it, checked string and memory functions (_FORTIFY_SOURCE,
# which needs an optimizing build), a position-independent executable, and
# relocations that are resolved at start-up and then made read-only (RELRO
# with bind-now). None of these touches floating-point code generation.
#
# The sanitizer build goes without them: _FORTIFY_SOURCE's checked functions
# hide calls from AddressSanitizer.

option(LORVEN_HARDENING "Build with Debian's hardening flags" ON)
if(NOT LORVEN_HARDENING)
    return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# Windows (the MinGW-w64 cross build): a stack protector (its runtime,
# libssp-0.dll, ships beside the program), checked string functions, and the
# PE loader's protections — address-space randomisation with high entropy and
# no execution from data pages. GCC's stack-clash checks stop it with an
# internal error on this target, and RELRO and bind-now exist only for ELF.
if(WIN32)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat)
    set(lorven_optimizing "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    add_compile_options("$<${lorven_optimizing}:-D_FORTIFY_SOURCE=2>")
    return()
endif()

foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "lorven_has${flag}" var)
    check_cxx_compiler_flag(${flag} ${var})
    if(${var})
        add_compile_options(${flag})
    endif()
endforeach()
add_compile_options(-Wformat -Werror=format-security)

# Only where the build optimizes: glibc warns about _FORTIFY_SOURCE at -O0.
# A compiler that defines it already (some distributions' do) is overridden.
set(lorven_optimizing "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options("$<${lorven_optimizing}:-U_FORTIFY_SOURCE>" "$<${lorven_optimizing}:-D_FORTIFY_SOURCE=2>")

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(OUTPUT_VARIABLE lorven_pie_message LANGUAGES CXX)

add_link_options(LINKER:-z,relro LINKER:-z,now)
