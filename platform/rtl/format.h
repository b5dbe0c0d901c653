// Message formatting with "%s" placeholders, as used by the runtime's message texts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace rtl {

// Replaces each "%s" in `pattern` by the next argument and "%%" by "%".
// A placeholder without an argument is left as it stands.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace rtl
