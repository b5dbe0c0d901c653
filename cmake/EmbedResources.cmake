# embed_resources(<target> <name> <file> [<name> <file> ...])
# Carries each file inside <target> as a named resource, found at run time by rtl::FindResource.
# On Windows each becomes an RCDATA resource of the executable, so resource tools show it like the
# icon; elsewhere a generated source compiles its bytes in.
if(WIN32)
    enable_language(RC)
endif()

function(embed_resources target)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name file)
        get_filename_component(input "${file}" ABSOLUTE)
        string(MAKE_C_IDENTIFIER "${name}" id)
        if(WIN32)
            # One script per file: the resource compiler joins quoted strings on adjacent lines. It
            # stores the name in capitals; lookups are case-blind.
            set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}-${id}.rc")
            file(CONFIGURE OUTPUT "${output}" CONTENT "\"${name}\" RCDATA \"${input}\"\n" @ONLY)
            set_source_files_properties("${output}" PROPERTIES OBJECT_DEPENDS "${input}")
        else()
            set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${id}.cpp")
            add_custom_command(
                OUTPUT "${output}"
                COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAME=${name}
                        -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
                DEPENDS "${input}" "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
                COMMENT "Embedding ${name}"
                VERBATIM)
        endif()
        target_sources(${target} PRIVATE "${output}")
    endwhile()
endfunction()

# name_resources(<target> <name> <file> [<name> <file> ...])
# The pairs embed_resources takes, for files the page serves beside the program: each name is
# registered with no bytes, found by rtl::FindResource all the same. A picture the page shows as
# its own file is then not downloaded a second time inside the program.
function(name_resources target)
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs name file)
        string(MAKE_C_IDENTIFIER "${name}" id)
        set(output "${CMAKE_CURRENT_BINARY_DIR}/named/${target}-${id}.cpp")
        file(CONFIGURE OUTPUT "${output}" CONTENT "// Generated: ${name} is a file of the page; do not edit.
#include \"rtl/resources.h\"

namespace {
const rtl::ResourceRegistration @id@_registration{\"@name@\", {}};
}  // namespace
" @ONLY)
        target_sources(${target} PRIVATE "${output}")
    endwhile()
endfunction()
