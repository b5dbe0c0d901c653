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
    // Without an exponent the point falls after exponent + 1 digits, with one after the first.
    const bool fixed = exponent >= LowestFixedExponent && exponent <= HighestFixedExponent;
    const int point = fixed ? exponent + 1 : 1;
    const auto size = static_cast<int>(digits.size());
    if (point <= 0)
        text.append(1, '0')
            .append(1, settings.DecimalSeparator)
            .append(static_cast<std::size_t>(-point), '0')
            .append(digits);
    else if (point >= size)
        text.append(digits).append(static_cast<std::size_t>(point - size), '0');
    else
        text.append(digits, 0, static_cast<std::size_t>(point))
            .append(1, settings.DecimalSeparator)
            .append(digits, static_cast<std::size_t>(point));
    if (!fixed) text.append(exponent < 0 ? "E-" : "E+").append(std::to_string(std::abs(exponent)));
    return text;
}

std::string FloatToStr(double value) { return FloatToStr(value, DefaultFormatSettings()); }

}  // namespace rtl
