// toml++ runs without its exceptions, as everywhere in the program: a bad document is an answer
// here, not an error.
#include "description/toml_document.h"

#include <utility>

namespace description {

std::variant<toml::table, TomlSyntaxError> ParseToml(std::string_view text, std::string_view sourceName) {
    toml::parse_result result = toml::parse(text, sourceName);
    if (!result)
        return TomlSyntaxError{static_cast<int>(result.error().source().begin.line),
                               std::string(result.error().description())};
    return std::move(result).table();
}

}  // namespace description
