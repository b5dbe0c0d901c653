#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rtl/sysutils.h"

namespace rtl {
namespace {

constexpr int SignificantDigits = 15;

// Values whose decimal exponent lies in this range are written without an exponent.
constexpr int LowestFixedExponent = -5;
constexpr int HighestFixedExponent = SignificantDigits - 1;

// `value` rounded to 15 significant digits: "d.dddddddddddddde+XX".
std::string Scientific(double value) {
    std::array<char, 64> buffer{};
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, SignificantDigits - 1);
    return std::string(buffer.data(), result.ptr);
#else
    // Some C++ libraries (Emscripten's) have no floating-point to_chars; printf rounds alike. Its
    // decimal point follows the C locale, which is why the caller keeps only the digits.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", SignificantDigits - 1, value);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
#endif
}

}  // namespace

std::string FloatToStr(double value, const TFormatSettings& settings) {
    if (std::isnan(value)) return "Nan";
    if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
    if (value == 0) return "0";

    // Rounded to 15 significant digits: "d.dddddddddddddde+XX", independent of the C locale.
    const std::string scientific = Scientific(std::fabs(value));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (scientific[i] >= '0' && scientific[i] <= '9') digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent >= LowestFixedExponent && exponent <= HighestFixedExponent) {
        const int integerDigits = exponent + 1;
        if (integerDigits <= 0) {
            text += '0';
            text += settings.DecimalSeparator;
            text.append(static_cast<std::size_t>(-integerDigits), '0');
            text += digits;
        } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
            text += digits;
            text.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(integerDigits));
            text += settings.DecimalSeparator;
            text += digits.substr(static_cast<std::size_t>(integerDigits));
        }
        return text;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) {
        text += settings.DecimalSeparator;
        text += digits.substr(1);
    }
    text += exponent < 0 ? "E-" : "E+";
    text += std::to_string(std::abs(exponent));
    return text;
}

std::string FloatToStr(double value) { return FloatToStr(value, DefaultFormatSettings()); }

}  // namespace rtl
