// FloatToStr: a double as the user reads it, in 15 significant digits and the user's decimal separator.
#include <cmath>
#include <cstdlib>
#include <string>

#include "rtl/decimal_digits.h"
#include "rtl/sysutils.h"

namespace rtl {
namespace {

constexpr int SignificantDigits = 15;

// Values whose decimal exponent lies in this range are written without an exponent.
constexpr int LowestFixedExponent = -5;
constexpr int HighestFixedExponent = SignificantDigits - 1;

}  // namespace

std::string FloatToStr(double value, const TFormatSettings& settings) {
    if (std::isnan(value)) return "Nan";
    if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
    if (value == 0) return "0";

    auto [digits, exponent] = RoundToSignificant(std::fabs(value), SignificantDigits);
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
