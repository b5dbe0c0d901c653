# embed_resources(<target> <name> <file> [<name> <file> ...])
# Carries each file inside <target> as a named resource, found at run time by rtl::FindResource.
function(embed_resources target)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name file)
        get_filename_component(input "${file}" ABSOLUTE)
        string(MAKE_C_IDENTIFIER "${name}" id)
        set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${id}.cpp")
        add_custom_command(
            OUTPUT "${output}"
            COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAME=${name}
                    -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
            DEPENDS "${input}" "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
            COMMENT "Embedding ${name}"
            VERBATIM)
        target_sources(${target} PRIVATE "${output}")
    endwhile()
endfunction()
