# toml_without_streams(<folder>): puts a copy of Debian's toml++ headers in <folder>/toml++ for the
# browser build, in which a float is not read at all. Emscripten's C++ library has no floating-point
# from_chars, so toml++ would read floats through a std::stringstream, and that one call links the
# C++ library's whole locale machinery into the page's program. A description holds no floats and
# the reader refuses any one it meets ("expected a whole number") whatever its value, so the copy
# gives every float the value NaN and the refusal is the desktop's, at the same line.
# Configuring stops when Debian's toml++ no longer holds the text replaced here.
# Made anew at each configuration, from whatever toml++ the machine has; files that come out the
# same keep their times, so nothing is compiled again for it.
function(toml_without_streams folder)
    set(parser "${folder}/toml++/impl/parser.inl")
    file(COPY /usr/include/toml++ DESTINATION "${folder}" PATTERN parser.inl EXCLUDE)
    file(READ /usr/include/toml++/impl/parser.inl text)
    set(stream_read [=[
				std::stringstream ss;
				ss.imbue(std::locale::classic());
				ss.write(chars, static_cast<std::streamsize>(length));
				if ((ss >> result))
					return result * sign;]=])
    # An `if` as in the text it replaces, whose `else` (the stream's refusal) follows it.
    set(no_read [=[
				if ((result = std::numeric_limits<double>::quiet_NaN()), true)
					return result;]=])
    string(FIND "${text}" "${stream_read}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "This toml++ (/usr/include/toml++) reads floats differently: "
                            "cmake/TomlWithoutStreams.cmake needs to learn its float reading.")
    endif()
    string(REPLACE "${stream_read}" "${no_read}" text "${text}")
    file(WRITE "${parser}.new" "${text}")
    file(COPY_FILE "${parser}.new" "${parser}" ONLY_IF_DIFFERENT)
    file(REMOVE "${parser}.new")
endfunction()
