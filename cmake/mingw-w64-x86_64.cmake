# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread model).
# Usage: cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${triple}-gcc-posix ${triple}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${triple}-g++-posix ${triple}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${triple}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only Windows' own DLLs at run time: the C++ runtime, libgcc and winpthread go in statically.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The wide (UTF-16) Windows API everywhere.
set(CMAKE_C_FLAGS_INIT "-DUNICODE -D_UNICODE")
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE")

# Wine runs the cross-built tests.
find_program(WINE_PROGRAM NAMES wine64 wine)
if(WINE_PROGRAM)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
endif()

# toml++ is header-only and comes from the host's /usr/include, but that directory also holds the
# host's C library headers, which must never shadow MinGW's. Expose the toml++ folder alone.
set(host_toml /usr/include/toml++)
set(toml_dir "${CMAKE_BINARY_DIR}/host-headers")
if(EXISTS "${host_toml}/toml.h" AND NOT EXISTS "${toml_dir}/toml++/toml.h")
    file(MAKE_DIRECTORY "${toml_dir}")
    file(CREATE_LINK "${host_toml}" "${toml_dir}/toml++" SYMBOLIC)
endif()
if(EXISTS "${toml_dir}/toml++/toml.h")
    set(TOMLPLUSPLUS_INCLUDE_DIR "${toml_dir}" CACHE PATH "toml++ headers, without the host's C library")
endif()
