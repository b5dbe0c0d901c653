// StrToInt: a text to a 32-bit integer by Pascal's rules, or EConvertError.
#include <limits>
#include <optional>

#include "rtl/format.h"
#include "rtl/sysutils.h"

namespace rtl {
namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Consumes a base prefix at `pos` and returns the base it selects.
int ReadBase(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return 10;
    switch (text[pos]) {
        case '$':
        case 'x':
        case 'X': ++pos; return 16;
        case '%': ++pos; return 2;
        case '&': ++pos; return 8;
        case '0':
            if (pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
                pos += 2;
                return 16;
            }
            return 10;
        default: return 10;
    }
}

std::optional<std::int32_t> Parse(std::string_view text) {
    if (text.size() > MaxIntegerTextBytes) return std::nullopt;
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const int base = ReadBase(text, pos);
    if (pos >= text.size()) return std::nullopt;

    // The magnitude may reach 2^31 only for a negative number; anything larger is out of range.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text[pos]);
        if (digit >= base) return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return std::nullopt;
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    if (magnitude == limit) return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = Parse(text)) return *value;
    throw EConvertError(Format(SInvalidInteger, {text}));
}

}  // namespace rtl
