# Facts of the window description (unit1.toml) for what is built without reading it: the web font's
# stretch and a test's expectations.

# kuchtiklo_fallback_stretch(<out>): the FallbackStretch of the description's font, in percent.
function(kuchtiklo_fallback_stretch out)
    file(STRINGS "${PROJECT_SOURCE_DIR}/unit1.toml" stretch_line REGEX "^FallbackStretch *=" LIMIT_COUNT 1)
    if(NOT stretch_line)
        message(FATAL_ERROR "unit1.toml sets no FallbackStretch")
    endif()
    string(REGEX REPLACE "^FallbackStretch *= *([0-9]+).*" "\\1" stretch "${stretch_line}")
    set(${out} ${stretch} PARENT_SCOPE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/unit1.toml")
endfunction()

# kuchtiklo_control_line(<control> <out>): the line where the [[controls]] table of <control> starts,
# which the reader's errors about that control name.
function(kuchtiklo_control_line control out)
    file(READ "${PROJECT_SOURCE_DIR}/unit1.toml" description)
    string(FIND "${description}" "Name = \"${control}\"" name_at)
    if(name_at LESS 0)
        message(FATAL_ERROR "unit1.toml has no control named ${control}")
    endif()
    string(SUBSTRING "${description}" 0 ${name_at} before)
    string(FIND "${before}" "[[controls]]" table_at REVERSE)
    string(SUBSTRING "${description}" 0 ${table_at} before)
    string(REGEX MATCHALL "\n" line_ends "${before}")
    list(LENGTH line_ends lines_before)
    math(EXPR line "${lines_before} + 1")
    set(${out} ${line} PARENT_SCOPE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/unit1.toml")
endfunction()
