# What the executable carries besides the window: the application icon.
if(WIN32)
    # Windows resources: the icon group MAINICON and the application manifest.
    enable_language(RC)
    set(rc "${PROJECT_SOURCE_DIR}/resources/project1.rc")
    set_source_files_properties("${rc}" PROPERTIES
        INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/resources"
        OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/resources/project1.ico;${PROJECT_SOURCE_DIR}/resources/project1.manifest")
    target_sources(project1 PRIVATE "${rc}")
    set_target_properties(project1 PROPERTIES WIN32_EXECUTABLE ON)
endif()
if(NOT WIN32)
    foreach(size 16 32 48 64 128 256)
        embed_resources(project1 MAINICON-${size}.png resources/icons/icon-${size}.png)
    endforeach()
endif()
