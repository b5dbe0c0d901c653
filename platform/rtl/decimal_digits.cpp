// A double's exact decimal expansion by big-number arithmetic in base 10^9, then rounded.
#include "rtl/decimal_digits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rtl {
namespace {

constexpr std::uint32_t LimbBase = 1'000'000'000;  // nine decimal digits a limb
constexpr int LimbDigits = 9;
constexpr std::uint32_t FiveToThe13 = 1'220'703'125;

// A natural number in base 10^9, least significant limb first.
using BigDecimal = std::vector<std::uint32_t>;

void MultiplyBy(BigDecimal& number, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : number) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % LimbBase);
        carry = product / LimbBase;
    }
    for (; carry != 0; carry /= LimbBase) number.push_back(static_cast<std::uint32_t>(carry % LimbBase));
}

std::string DigitsOf(const BigDecimal& number) {
    std::string digits = std::to_string(number.back());
    for (auto limb = number.rbegin() + 1; limb != number.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        digits.append(static_cast<std::size_t>(LimbDigits) - part.size(), '0');
        digits += part;
    }
    return digits;
}

// Whether the digits cut off from `digits` at `kept` make it round away from zero.
bool RoundsUp(const std::string& digits, std::size_t kept) {
    const char first = digits[kept];
    if (first != '5') return first > '5';
    if (digits.find_first_not_of('0', kept + 1) != std::string::npos) return true;
    return (digits[kept - 1] - '0') % 2 == 1;  // exactly half: to even
}

}  // namespace

DecimalDigits RoundToSignificant(double value, int significant) {
    // value = mantissa × 2^binaryExponent, exactly.
    std::uint64_t bits = 0;  // std::bit_cast, which Emscripten 3.1.6's C++ library lacks
    std::memcpy(&bits, &value, sizeof bits);
    const auto storedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int binaryExponent = -1074;  // subnormals
    if (storedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        binaryExponent = storedExponent - 1075;
    }

    BigDecimal number{static_cast<std::uint32_t>(mantissa % LimbBase)};
    if (mantissa >= LimbBase) number.push_back(static_cast<std::uint32_t>(mantissa / LimbBase));
    // Below 1 a power of two is a power of five over the same power of ten: m × 2^-k = m × 5^k / 10^k.
    for (int left = binaryExponent; left > 0; left -= 28) MultiplyBy(number, std::uint32_t{1} << std::min(left, 28));
    for (int left = -binaryExponent; left > 0; left -= 13) {
        std::uint32_t factor = FiveToThe13;
        if (left < 13) {
            factor = 1;
            for (int i = 0; i < left; ++i) factor *= 5;
        }
        MultiplyBy(number, factor);
    }
    const int decimalShift = std::max(0, -binaryExponent);

    std::string digits = DigitsOf(number);
    int exponent = static_cast<int>(digits.size()) - 1 - decimalShift;
    const auto kept = static_cast<std::size_t>(significant);
    if (digits.size() > kept) {
        const bool up = RoundsUp(digits, kept);
        digits.resize(kept);
        if (up) {
            std::size_t at = kept;
            while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
            if (at == 0) {
                digits.insert(digits.begin(), '1');  // 9.99… became 10.0…
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[at - 1];
            }
        }
    }
    return {digits, exponent};
}

}  // namespace rtl
