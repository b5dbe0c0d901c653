// A description written as C++ that makes it again: what the build compiles into the page's
// program in place of the TOML text.
#pragma once

#include <string>
#include <string_view>

#include "description/form_description.h"

namespace description {

// A source file that registers `form` as the compiled description of the form class `className`;
// `from` names the text it was read from, for the file's first line.
std::string DescriptionAsCode(const FormDescription& form, std::string_view className, std::string_view from);

}  // namespace description
