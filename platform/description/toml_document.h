// TOML text to a document tree, read by toml++ without exceptions (see toml_document.cpp).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <toml++/toml.h>

namespace description {

struct TomlSyntaxError {
    int Line = 0;
    std::string Description;
};

std::variant<toml::table, TomlSyntaxError> ParseToml(std::string_view text, std::string_view sourceName);

}  // namespace description
