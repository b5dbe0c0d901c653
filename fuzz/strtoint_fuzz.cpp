// StrToInt on arbitrary bytes. Besides not crashing:
// - it accepts exactly the texts a plain reference accepts (the sign and prefix taken off, the
//   digits read by std::from_chars), with the same value;
// - an accepted text is at most 255 bytes, and its value written back in the text's own base,
//   with the text's sign and prefix, reads back as the same value;
// - a rejected text fails with EConvertError whose message quotes the text exactly.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/sysutils.h"

namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view text, const std::string& detail) {
    std::fprintf(stderr, "%.*s for \"%.*s\": %s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(text.size()), text.data(), detail.c_str());
    std::abort();
}

struct Notation {
    std::string_view Sign;    // "", "-" or "+"
    std::string_view Prefix;  // "", "$", "x", "X", "0x", "0X", "%" or "&"
    int Base = 10;
};

// How an accepted text writes its number, read independently of the code under test.
Notation NotationOf(std::string_view text) {
    std::size_t pos = text.find_first_not_of(" \t");
    Notation notation;
    if (text[pos] == '-' || text[pos] == '+') notation.Sign = text.substr(pos++, 1);
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("0x") || rest.starts_with("0X")) return {notation.Sign, rest.substr(0, 2), 16};
    switch (rest[0]) {
        case '$':
        case 'x':
        case 'X': return {notation.Sign, rest.substr(0, 1), 16};
        case '%': return {notation.Sign, rest.substr(0, 1), 2};
        case '&': return {notation.Sign, rest.substr(0, 1), 8};
        default: return notation;
    }
}

// The value a text stands for, or none, read without the code under test: blanks, a sign, a prefix,
// then nothing but digits of the prefix's base, within the signed 32-bit range.
std::optional<std::int32_t> ReferenceValue(std::string_view text) {
    if (text.size() > rtl::MaxIntegerTextBytes) return std::nullopt;
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && std::string_view("$xX%&").find(text[0]) != std::string_view::npos) {
        base = text[0] == '%' ? 2 : text[0] == '&' ? 8 : 16;
        text.remove_prefix(1);
    }
    // from_chars takes no sign of its own into an unsigned number, so "--5" and "-+5" stay refused.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (magnitude > (negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1)) return std::nullopt;
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

std::string Write(std::int32_t value, const Notation& notation) {
    // The magnitude of a negative value is written after the sign, so the sign must be "-".
    std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(std::int64_t{value})
                                        : static_cast<std::uint64_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[magnitude % static_cast<unsigned>(notation.Base)]);
        magnitude /= static_cast<unsigned>(notation.Base);
    } while (magnitude != 0);
    return std::string(notation.Sign) + std::string(notation.Prefix) + digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> reference = ReferenceValue(text);
    std::int32_t value = 0;
    try {
        value = rtl::StrToInt(text);
    } catch (const rtl::EConvertError& error) {
        const std::string expected = "\"" + std::string(text) + "\" is an invalid integer";
        if (error.Message() != expected) Fail("wrong message", text, error.Message());
        if (reference) Fail("refused a number", text, "the reference reads " + std::to_string(*reference));
        return 0;
    }
    if (!reference) Fail("accepted what is no number", text, std::to_string(value));
    if (value != *reference)
        Fail("accepted with another value", text,
             std::to_string(value) + " where the reference reads " + std::to_string(*reference));
    if (text.size() > rtl::MaxIntegerTextBytes) Fail("accepted an overlong text", text, std::to_string(value));
    const Notation notation = NotationOf(text);
    if (value < 0 && notation.Sign != "-") Fail("negative without a minus", text, std::to_string(value));
    if (value > 0 && notation.Sign == "-") Fail("positive with a minus", text, std::to_string(value));
    const std::string written = Write(value, notation);
    try {
        const std::int32_t again = rtl::StrToInt(written);
        if (again != value) Fail("round trip changed the value", text, written + " -> " + std::to_string(again));
    } catch (const rtl::EConvertError&) {
        Fail("round trip rejected", text, written);
    }
    return 0;
}
