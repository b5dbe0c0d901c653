# What every optimised build that may ship takes besides its optimisation level: the hardening a
# Debian maintainer expects of a Linux binary, MinGW's stack protector on Windows, and file paths
# that do not depend on the folder the tree was built in.
# shipping_only(VAR FLAG...): VAR holds the flags, each in force in the shipping build types alone.
function(shipping_only variable)
    list(TRANSFORM ARGN PREPEND "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:")
    list(TRANSFORM ARGN APPEND ">")
    set(${variable} ${ARGN} PARENT_SCOPE)
endfunction()

# The same bytes from any checkout: paths the compiler writes (assertions, debug info) name the
# tree and the build folder, not where they lie. The build folder's map comes last, as the more
# specific of the two when it lies inside the tree.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # Debian builds every package with what dpkg-buildflags prints with every hardening feature on;
    # whatever this machine's dpkg knows is taken. Its -O and -g are left to the build type, its file
    # prefix map is the one above. Debian 12's dpkg does not know the last two features its successor
    # turns on, stack clash protection and control flow protection; the compiler does, so they are
    # added here.
    find_program(DPKG_BUILDFLAGS dpkg-buildflags)
    if(DPKG_BUILDFLAGS)
        set(hardening_flags)
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
            set(hardening_${kind} ${flags})
        endforeach()
        list(APPEND hardening_CXXFLAGS -fstack-clash-protection -fcf-protection)
        list(REMOVE_DUPLICATES hardening_CXXFLAGS)
        shipping_only(compile_flags ${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
        shipping_only(link_flags ${hardening_LDFLAGS})
        add_compile_options(${compile_flags})
        add_link_options(${link_flags})
    else()
        message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
    endif()
elseif(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # MinGW's stack protector: its runtime, libssp, is linked in statically like the rest, so the
    # executable still needs only Windows' own DLLs.
    shipping_only(stack_protector -fstack-protector-strong)
    add_compile_options(${stack_protector})
    add_link_options(${stack_protector})
    # The linker would stamp the executable with the time of the build; a zero stamp keeps two builds alike.
    add_link_options(-Wl,--no-insert-timestamp)
endif()
