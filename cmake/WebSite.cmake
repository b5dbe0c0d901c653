# The page: the program built for the browser with its shell, web font, icons, manifest and
# service worker, in one folder of static files that any web server can serve (build-web/site).
set(web_dir "${PROJECT_SOURCE_DIR}/platform/backends/web")

# The narrowed fallback face as a web font, made from Debian's Comic Neue with Debian's fontTools.
# What the page calls it (family, file, style and weight) the description decides.
find_program(KUCHTIKLO_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
execute_process(COMMAND ${KUCHTIKLO_FONT_PYTHON} "${web_dir}/web_font_facts.py" "${PROJECT_SOURCE_DIR}/unit1.toml"
                OUTPUT_VARIABLE web_font_facts COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/unit1.toml"
                                                               "${web_dir}/web_font_facts.py")
list(GET web_font_facts 0 web_font_family)
list(GET web_font_facts 1 web_font_file)
list(GET web_font_facts 2 web_font_style)
list(GET web_font_facts 3 web_font_weight)
set(web_font "${CMAKE_BINARY_DIR}/web-font/${web_font_file}")
add_custom_command(
    OUTPUT "${web_font}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/web-font"
    COMMAND ${KUCHTIKLO_FONT_PYTHON} "${web_dir}/make_web_font.py" "${PROJECT_SOURCE_DIR}/unit1.toml"
            "${KUCHTIKLO_FALLBACK_FONT}" "${web_font}"
    DEPENDS "${web_dir}/make_web_font.py" "${web_dir}/web_font_facts.py" "${PROJECT_SOURCE_DIR}/unit1.toml"
            "${KUCHTIKLO_FALLBACK_FONT}"
    COMMENT "Making the web font ${web_font_file}"
    VERBATIM)

# The window as the program shows it at start, for the page to carry: the same program, linked to
# the backend that writes its window's markup (carried_window.cpp), run under Node.js.
add_executable(project1_carried_window project1.cpp)
target_link_libraries(project1_carried_window PRIVATE unit1 web_carried_window)
set_target_properties(project1_carried_window PROPERTIES SUFFIX .js)
set(carried_window "${CMAKE_BINARY_DIR}/carried-window.html")
add_custom_command(
    OUTPUT "${carried_window}"
    COMMAND ${KUCHTIKLO_NODE} $<TARGET_FILE:project1_carried_window> > "${carried_window}"
    DEPENDS project1_carried_window
    COMMENT "Writing the window as the program shows it at start"
    VERBATIM)

# The page serves each picture the description names as the drawing it is rendered from
# (PageFileOfPicture in window_markup.cpp): resources/meat.svg for meat.jpg.
set(page_pictures "")
set(pairs ${unit1_pictures})
while(pairs)
    list(POP_FRONT pairs name file)
    string(REGEX REPLACE "\\.jpg$" ".svg" drawing "${file}")
    list(APPEND page_pictures "${PROJECT_SOURCE_DIR}/${drawing}")
endwhile()

# kuchtiklo_web_site(<executable> <folder> <site target> [WINDOW <markup>] [ALL]): builds <executable>
# as the page in <folder>, carrying the window <markup> until the program shows its own; <site
# target> puts the page together around it.
function(kuchtiklo_web_site target site site_target)
    cmake_parse_arguments(PARSE_ARGV 3 arg "ALL" "WINDOW" "")
    target_link_libraries(${target} PRIVATE web_page)
    # The linker's output: the page takes the WebAssembly and its start-up script as they are.
    set(linked "${CMAKE_CURRENT_BINARY_DIR}/${target}-linked")
    set_target_properties(${target} PROPERTIES OUTPUT_NAME project1 SUFFIX .js RUNTIME_OUTPUT_DIRECTORY "${linked}")
    file(GLOB shell_files CONFIGURE_DEPENDS "${web_dir}/shell/*")
    add_custom_command(
        OUTPUT "${site}/sw.js"
        COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DLINKED=${linked} -DSHELL_DIR=${web_dir}/shell -DPROGRAM=project1
                -DWINDOW=${arg_WINDOW} "-DPICTURES=${page_pictures}" -DPYTHON=${KUCHTIKLO_FONT_PYTHON}
                -DWEB_FONT=${web_font} -DWEB_FONT_FAMILY=${web_font_family}
                -DWEB_FONT_STYLE=${web_font_style} -DWEB_FONT_WEIGHT=${web_font_weight}
                -DLICENSE=/usr/share/doc/fonts-comic-neue/copyright -DRESOURCES=${PROJECT_SOURCE_DIR}/resources
                -P "${PROJECT_SOURCE_DIR}/cmake/AssembleWebSite.cmake"
        DEPENDS ${target} ${arg_WINDOW} "${web_font}" ${shell_files} ${page_pictures} "${PROJECT_SOURCE_DIR}/cmake/AssembleWebSite.cmake"
                "${web_dir}/precompress.py"
        COMMENT "Putting the page together in ${site}"
        VERBATIM)
    if(arg_ALL)
        add_custom_target(${site_target} ALL DEPENDS "${site}/sw.js")
    else()
        add_custom_target(${site_target} DEPENDS "${site}/sw.js")
    endif()
endfunction()

kuchtiklo_web_site(project1 "${CMAKE_BINARY_DIR}/site" web_site WINDOW "${carried_window}" ALL)

# The same page without the window description, as a start-up failure looks in the browser (tests);
# it has no window to carry.
add_executable(project1_without_description EXCLUDE_FROM_ALL project1.cpp unit1.cpp)
target_include_directories(project1_without_description PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(project1_without_description PRIVATE gui)
name_resources(project1_without_description ${unit1_pictures})
kuchtiklo_web_site(project1_without_description "${CMAKE_BINARY_DIR}/site-without-description" web_site_without_description)
