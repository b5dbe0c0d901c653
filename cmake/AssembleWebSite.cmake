# Puts the page together in SITE from the program as linked in LINKED (PROGRAM.js, PROGRAM.wasm),
# the markup of its window as it starts (WINDOW, optional), the drawings its pictures are (PICTURES),
# the page shell, the web font, its licence and the icons (in RESOURCES), and writes the service
# worker with the list of every file and a version that changes with them; then each file that
# compresses as FILE.br and FILE.gz beside it.
# Usage: cmake -DSITE= -DLINKED= -DSHELL_DIR= -DPROGRAM= [-DWINDOW=] [-DPICTURES=] -DPYTHON= -DWEB_FONT= -DWEB_FONT_FAMILY= -DWEB_FONT_STYLE= -DWEB_FONT_WEIGHT= -DLICENSE= -DRESOURCES= -P AssembleWebSite.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(WEB_FONT_FILE "${WEB_FONT}" NAME)
# The window as the program shows it at start, if the page carries it: shown, and kept as the
# program wrote it, for the program to compare with its own.
set(WINDOW_MARKUP "")
if(WINDOW)
    file(READ "${WINDOW}" WINDOW_MARKUP)
    string(REGEX REPLACE "\n$" "" WINDOW_MARKUP "${WINDOW_MARKUP}")  # the line's end Node.js adds
    # The page also carries it as the text of a script element, which these would end early.
    string(TOLOWER "${WINDOW_MARKUP}" lower)
    if(lower MATCHES "</script|<!--")
        message(FATAL_ERROR "${WINDOW}: the window's markup holds \"</script\" or \"<!--\"")
    endif()
endif()
# The pictures, each a file of the page, sized before they come as their drawings are: nothing moves
# when one does, in the window or in the column, which keeps its proportions.
set(pictures "")
set(PICTURE_STYLE "")
foreach(drawing IN LISTS PICTURES)
    get_filename_component(name "${drawing}" NAME)
    configure_file("${drawing}" "${SITE}/${name}" COPYONLY)
    file(READ "${drawing}" svg)
    if(NOT svg MATCHES "<svg[^>]* width=\"([0-9.]+)\" height=\"([0-9.]+)\"")
        message(FATAL_ERROR "${drawing}: its <svg> element gives no width and height")
    endif()
    string(APPEND PICTURE_STYLE ".picture img[data-src=\"${name}\"], .picture img[src=\"${name}\"] \
{ width: ${CMAKE_MATCH_1}px; height: ${CMAKE_MATCH_2}px; aspect-ratio: ${CMAKE_MATCH_1} / ${CMAKE_MATCH_2}; }\n")
    list(APPEND pictures "${name}")
endforeach()
# The page's scripts, each a file of the shell, are written into it where it names them: the page
# makes no request for them, and the policy below names each by its hash.
file(READ "${SHELL_DIR}/index.html" shell)
string(REGEX MATCHALL "<script src=\"[a-z_]+\\.js\" data-inline></script>" inlined "${shell}")
foreach(tag IN LISTS inlined)
    string(REGEX REPLACE "^<script src=\"([a-z_]+\\.js)\".*" "\\1" script "${tag}")
    file(READ "${SHELL_DIR}/${script}" code)
    string(REPLACE "${tag}" "<script>\n${code}</script>" shell "${shell}")
endforeach()
if(shell MATCHES "<script src=")
    message(FATAL_ERROR "${SHELL_DIR}/index.html: a script is neither inlined (data-inline) nor the program's")
endif()
file(WRITE "${SITE}/index.html.in" "${shell}")
configure_file("${SITE}/index.html.in" "${SITE}/index.html" @ONLY)
file(REMOVE "${SITE}/index.html.in")
configure_file("${LINKED}/${PROGRAM}.wasm" "${SITE}/${PROGRAM}.wasm" COPYONLY)
configure_file("${LINKED}/${PROGRAM}.js" "${SITE}/${PROGRAM}.js" COPYONLY)
configure_file("${SHELL_DIR}/manifest.webmanifest" "${SITE}/manifest.webmanifest" COPYONLY)
configure_file("${WEB_FONT}" "${SITE}/${WEB_FONT_FILE}" COPYONLY)
configure_file("${LICENSE}" "${SITE}/ComicNeue-OFL.txt" COPYONLY)
configure_file("${RESOURCES}/icon.svg" "${SITE}/icon.svg" COPYONLY)
foreach(icon icon-tab-32.png icon-180.png icon-192.png icon-512.png icon-maskable-512.png)
    configure_file("${RESOURCES}/icons/${icon}" "${SITE}/${icon}" COPYONLY)
endforeach()
file(REMOVE "${SITE}/icon-256.png")  # the manifest's larger icons took its place

# The content security policy names each inline script by its hash: a script anyone slipped into
# the page would not run. Styles may be inline: the window's markup places every control with one.
function(base64_of_hex hex out)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    set(encoded "")
    set(at 0)
    while(at LESS length)
        string(SUBSTRING "${hex}" ${at} 6 group)
        string(LENGTH "${group}" digits)
        string(SUBSTRING "${group}000000" 0 6 padded)
        math(EXPR value "0x${padded}")
        math(EXPR sextets "(${digits} / 2) + 1")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${value} >> ${shift}) & 63")
            if(sextets GREATER 0)
                string(SUBSTRING "${alphabet}" ${index} 1 letter)
                string(APPEND encoded "${letter}")
                math(EXPR sextets "${sextets} - 1")
            else()
                string(APPEND encoded "=")
            endif()
        endforeach()
        math(EXPR at "${at} + 6")
    endwhile()
    set(${out} "${encoded}" PARENT_SCOPE)
endfunction()

file(READ "${SITE}/index.html" page)
# The shell's comments are for its readers, not for every visitor to download.
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" page "${page}")
string(REGEX REPLACE "  // [^\n]*" "" page "${page}")  # and those after code, two spaces on
string(REGEX REPLACE "<!--[^>]*-->\n?" "" page "${page}")
set(hashes "")
set(from 0)
while(TRUE)
    string(SUBSTRING "${page}" ${from} -1 rest)
    string(FIND "${rest}" "<script>" open)
    if(open EQUAL -1)
        break()
    endif()
    math(EXPR start "${open} + 8")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "</script>" close)
    string(SUBSTRING "${rest}" 0 ${close} script)
    string(SHA256 digest "${script}")
    base64_of_hex("${digest}" digest)
    string(APPEND hashes " 'sha256-${digest}'")
    math(EXPR from "${from} + ${start} + ${close} + 9")
endwhile()
set(policy "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'${hashes}; worker-src 'self' blob:; \
style-src 'self' 'unsafe-inline'; img-src 'self' data:; object-src 'none'; base-uri 'none'")
string(REPLACE "CONTENT-SECURITY-POLICY" "${policy}" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")

# What the page needs to open and calculate, kept at the first visit; the icons an installation
# asks for, and the font's licence that people may read, are kept when they are fetched. The page
# itself is kept once, as './', which the service worker also answers index.html with. The version
# changes with any of them.
set(files ${PROGRAM}.js ${PROGRAM}.wasm manifest.webmanifest ${WEB_FONT_FILE} icon-tab-32.png ${pictures})
set(SITE_FILES "'./'")
file(SHA256 "${SITE}/index.html" hashes)
foreach(file IN LISTS files)
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND hashes "${hash}")
    string(APPEND SITE_FILES ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
configure_file("${SHELL_DIR}/sw.js.in" "${SITE}/sw.js" @ONLY)

# Each file that compresses, also as the page's server would send it compressed: FILE.br and FILE.gz
# beside it (precompress.py). Fonts and pictures in PNG are compressed already.
file(GLOB earlier "${SITE}/*.br" "${SITE}/*.gz")
if(earlier)
    file(REMOVE ${earlier})
endif()
file(GLOB served RELATIVE "${SITE}" "${SITE}/*")
list(FILTER served INCLUDE REGEX "\\.(html|js|wasm|webmanifest|svg|txt)$")
list(TRANSFORM served PREPEND "${SITE}/")
execute_process(COMMAND "${PYTHON}" "${SHELL_DIR}/../precompress.py" ${served} COMMAND_ERROR_IS_FATAL ANY)

