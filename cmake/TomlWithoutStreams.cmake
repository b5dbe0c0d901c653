# toml_without_streams(<folder>): puts a copy of Debian's toml++ headers in <folder>/toml++ for the
# browser build, in which a float is read with the layer's rtl::ReadDecimal instead of a string stream.
# Emscripten's C++ library has no floating-point from_chars, so toml++ would read floats through a
# std::stringstream, and that one call links the C++ library's whole locale machinery (money, time
# and message facets for char and wchar_t) into the page's program; strtod in its place would still
# bring the C library's reading and its long double arithmetic. rtl::ReadDecimal reads the same
# text as from_chars does (the parser has already checked its TOML syntax) and, like the stream,
# leaves a float beyond a double an error. What includes the copy links rtl.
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
    set(decimal_read [=[
				if (const std::optional<double> read = ::rtl::ReadDecimal({ chars, length }))
					return *read * sign;]=])
    set(includes "#include <fstream>\n")
    string(FIND "${text}" "${stream_read}" at)
    string(FIND "${text}" "${includes}" includes_at)
    if(at EQUAL -1 OR includes_at EQUAL -1)
        message(FATAL_ERROR "This toml++ (/usr/include/toml++) reads floats differently: "
                            "cmake/TomlWithoutStreams.cmake needs to learn its float reading.")
    endif()
    string(REPLACE "${stream_read}" "${decimal_read}" text "${text}")
    string(REPLACE "${includes}" "${includes}#include \"rtl/decimal_reading.h\"\n" text "${text}")
    file(WRITE "${parser}.new" "${text}")
    file(COPY_FILE "${parser}.new" "${parser}" ONLY_IF_DIFFERENT)
    file(REMOVE "${parser}.new")
endfunction()
