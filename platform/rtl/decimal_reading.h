// A decimal number's text read as the nearest double, with no C library reading: the page's
// program would otherwise carry strtod and its long double arithmetic.
#pragma once

#include <optional>
#include <string_view>

namespace rtl {

// `text` (digits, an optional '.' and digits, an optional exponent: "6.02e23", "1.5E-3") as the
// nearest double, ties to even, as std::from_chars reads it: none where the text is not such a
// number, or where its value is beyond a double or so small that it would read as 0.
std::optional<double> ReadDecimal(std::string_view text);

}  // namespace rtl
