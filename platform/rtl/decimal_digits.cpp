// A double's exact decimal expansion by big-number arithmetic in base 10^9, then rounded.
#include "rtl/decimal_digits.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace rtl {
namespace {

constexpr std::uint32_t LimbBase = 1'000'000'000;  // nine decimal digits a limb
constexpr int LimbDigits = 9;
constexpr std::uint32_t FiveToThe13 = 1'220'703'125;
// The longest exact expansion, the least subnormal's (5^1074 times a 53-bit mantissa), takes 86.
constexpr int MaxLimbs = 90;

// A natural number in base 10^9, least significant limb first, in a fixed array: no allocation.
struct BigDecimal {
    std::array<std::uint32_t, MaxLimbs> Limbs{};
    int Count = 0;

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < Count; ++i) {
            const std::uint64_t product = std::uint64_t{Limbs[i]} * factor + carry;
            Limbs[i] = static_cast<std::uint32_t>(product % LimbBase);
            carry = product / LimbBase;
        }
        for (; carry != 0; carry /= LimbBase) Limbs[Count++] = static_cast<std::uint32_t>(carry % LimbBase);
    }

    // Every decimal digit, most significant first, without leading zeros.
    std::string Digits() const {
        std::string digits(static_cast<std::size_t>(Count * LimbDigits), '0');
        for (int i = 0; i < Count; ++i) {
            std::uint32_t limb = Limbs[i];
            for (int at = (Count - i) * LimbDigits - 1; limb != 0; --at, limb /= 10)
                digits[static_cast<std::size_t>(at)] = static_cast<char>('0' + limb % 10);
        }
        return digits.substr(digits.find_first_not_of('0'));
    }
};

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

    BigDecimal number;
    for (; mantissa != 0; mantissa /= LimbBase)
        number.Limbs[number.Count++] = static_cast<std::uint32_t>(mantissa % LimbBase);
    for (int left = binaryExponent; left > 0; left -= 28) number.MultiplyBy(std::uint32_t{1} << std::min(left, 28));
    // Below 1 a power of two is a power of five over the same power of ten: m × 2^-k = m × 5^k / 10^k.
    for (int left = -binaryExponent; left > 0; left -= 13) {
        std::uint32_t factor = FiveToThe13;
        if (left < 13) {
            factor = 1;
            for (int i = 0; i < left; ++i) factor *= 5;
        }
        number.MultiplyBy(factor);
    }
    const int decimalShift = std::max(0, -binaryExponent);

    std::string digits = number.Digits();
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
