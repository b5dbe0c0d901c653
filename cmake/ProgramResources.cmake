# What the executable carries besides the window: the application icon (and on Windows a font).
set(KUCHTIKLO_APP_ID sk.kuchtiklo.Kuchtiklo)  # desktop file, icon and metainfo share this name
# The fallback face (below): Windows carries it inside the executable, the browser gets a narrowed web font of it.
if(WIN32 OR EMSCRIPTEN)
    find_file(KUCHTIKLO_FALLBACK_FONT ComicNeue-BoldItalic.otf
        PATHS /usr/share/fonts/opentype/comic-neue /usr/share/fonts/truetype/comic-neue
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endif()
if(WIN32)
    # Windows resources: the icon group MAINICON, the application manifest and the fallback font.
    enable_language(RC)
    # Comic Neue Bold Italic, the window's face where Balloon Bd AT is not installed, as Debian's
    # fonts-comic-neue ships it (OpenType). It is under the SIL Open Font License 1.1, which allows
    # embedding (/usr/share/doc/fonts-comic-neue/copyright); the file keeps its copyright and licence
    # in its own name table.
    get_filename_component(fallback_font_dir "${KUCHTIKLO_FALLBACK_FONT}" DIRECTORY)
    set(rc "${PROJECT_SOURCE_DIR}/resources/project1.rc")
    set_source_files_properties("${rc}" PROPERTIES
        INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/resources;${fallback_font_dir}"
        OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/resources/project1.ico;${PROJECT_SOURCE_DIR}/resources/project1.manifest;${KUCHTIKLO_FALLBACK_FONT}")
    target_sources(project1 PRIVATE "${rc}")
    set_target_properties(project1 PROPERTIES WIN32_EXECUTABLE ON)
elseif(EMSCRIPTEN)
    # In the browser the page carries the icon, beside the program.
    include(cmake/WebSite.cmake)
else()
    # Elsewhere the icon travels as embedded PNGs, one per size.
    foreach(size IN LISTS KUCHTIKLO_ICON_SIZES)
        embed_resources(project1 MAINICON-${size}.png resources/icons/icon-${size}.png)
    endforeach()
    # The name of the menu entry, which Wayland docks match the window to.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/desktop-entry.txt CONTENT "${KUCHTIKLO_APP_ID}")
    embed_resources(project1 DESKTOPENTRY ${CMAKE_CURRENT_BINARY_DIR}/desktop-entry.txt)
endif()
