# carry_form_descriptions(<target> <form class> <file> [<form class> <file> ...])
# Gives <target> the description of each form class, found by description::FindStoredDescription.
# Programs carry it as its TOML text, read as the form is created; the page's program carries it
# compiled in (compile_form_descriptions), so that its download holds no TOML reader, and a fault
# in the description stops the page's build with the reader's message.
function(carry_form_descriptions target)
    if(EMSCRIPTEN)
        compile_form_descriptions(${target} ${ARGN})
    else()
        embed_resources(${target} ${ARGN})
    endif()
endfunction()

# compile_form_descriptions(<target> <form class> <file> [<form class> <file> ...])
# Reads each description at build time with the compile_description tool (platform/CMakeLists.txt)
# and compiles what it writes into <target>. The page's build runs the tool under Node.js.
function(compile_form_descriptions target)
    if(EMSCRIPTEN)
        set(runner ${KUCHTIKLO_NODE})
    endif()
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs class file)
        get_filename_component(input "${file}" ABSOLUTE)
        string(MAKE_C_IDENTIFIER "${class}" id)
        set(output "${CMAKE_CURRENT_BINARY_DIR}/compiled/${target}-${id}.cpp")
        add_custom_command(
            OUTPUT "${output}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/compiled"
            COMMAND ${runner} $<TARGET_FILE:compile_description> "${input}" "${class}" "${output}"
            DEPENDS compile_description "${input}"
            COMMENT "Compiling the description of ${class} in"
            VERBATIM)
        # Made at start as the form is, and as forms.cpp is built (platform/CMakeLists.txt).
        if(EMSCRIPTEN)
            set_source_files_properties("${output}" PROPERTIES COMPILE_OPTIONS -fignore-exceptions)
        endif()
        target_sources(${target} PRIVATE "${output}")
    endwhile()
endfunction()
