// Filling "%s" placeholders in order.
#include "rtl/format.h"

namespace rtl {

// Goes through the pattern once and builds a new string from it. Text taken from an argument goes
// straight to the output and is not searched again, so a "%s" inside an argument stays literal.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 32);
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char directive = pattern[i + 1];
            if (directive == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (directive == 's' && next != args.end()) {
                out += *next++;
                ++i;
                continue;
            }
        }
        // Also takes a final '%' and a "%s" with no argument left: the '%' is copied here, the 's'
        // on the next pass.
        out += c;
    }
    return out;
}

}  // namespace rtl
