// A decimal text to the nearest double by exact big-number division (base 2^32).
#include "rtl/decimal_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace rtl {
namespace {

// A natural number in base 2^32, least significant limb first, with no zero limb on top.
using BigBinary = std::vector<std::uint32_t>;

void MultiplyAdd(BigBinary& number, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : number) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) number.push_back(static_cast<std::uint32_t>(carry));
}

void MultiplyByPowerOfTen(BigBinary& number, int exponent) {
    for (; exponent >= 9; exponent -= 9) MultiplyAdd(number, 1'000'000'000, 0);
    for (; exponent > 0; --exponent) MultiplyAdd(number, 10, 0);
}

// std::bit_width, which Emscripten 3.1.6's C++ library lacks.
int BitWidth(std::uint64_t value) {
    int width = 0;
    for (; value != 0; value >>= 1) ++width;
    return width;
}

int BitLength(const BigBinary& number) {
    if (number.empty()) return 0;
    return static_cast<int>(32 * (number.size() - 1)) + BitWidth(number.back());
}

BigBinary ShiftedLeft(const BigBinary& number, int bits) {
    BigBinary shifted(static_cast<std::size_t>(bits / 32), 0);
    const int within = bits % 32;
    std::uint32_t carry = 0;
    for (const std::uint32_t limb : number) {
        shifted.push_back(within == 0 ? limb : (limb << within) | carry);
        carry = within == 0 ? 0 : limb >> (32 - within);
    }
    if (carry != 0) shifted.push_back(carry);
    return shifted;
}

bool LessThan(const BigBinary& a, const BigBinary& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// a -= b, where b <= a.
void Subtract(BigBinary& a, const BigBinary& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t difference = std::int64_t{a[i]} - borrow - (i < b.size() ? std::int64_t{b[i]} : 0);
        borrow = difference < 0 ? 1 : 0;
        a[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    while (!a.empty() && a.back() == 0) a.pop_back();
}

// The digits of a number's text without leading zeros, and the power of ten they are multiplied by.
struct DecimalText {
    std::string Digits;
    long Exponent = 0;
};

// Exponents past this are far beyond a double either way; they are not read further.
constexpr long ExponentLimit = 100'000;

std::optional<DecimalText> Parse(std::string_view text) {
    DecimalText parsed;
    std::size_t at = 0;
    bool anyDigit = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (c != '0' || !parsed.Digits.empty()) parsed.Digits += c;
            if (point) --parsed.Exponent;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        if (at == text.size()) return std::nullopt;
        long exponent = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            exponent = std::min(exponent * 10 + (text[at] - '0'), ExponentLimit);
        parsed.Exponent += negative ? -exponent : exponent;
    }
    if (at != text.size()) return std::nullopt;
    return parsed;
}

}  // namespace

std::optional<double> ReadDecimal(std::string_view text) {
    const std::optional<DecimalText> parsed = Parse(text);
    if (!parsed) return std::nullopt;
    if (parsed->Digits.empty()) return 0.0;
    // value = Digits × 10^Exponent, and 10^(magnitude - 1) <= value < 10^magnitude.
    const long magnitude = static_cast<long>(parsed->Digits.size()) + parsed->Exponent;
    if (magnitude > 309 || magnitude <= -324)
        return std::nullopt;  // past DBL_MAX, or below half of the least subnormal

    BigBinary numerator;
    for (const char digit : parsed->Digits) MultiplyAdd(numerator, 10, static_cast<std::uint32_t>(digit - '0'));
    BigBinary denominator{1};
    if (parsed->Exponent >= 0)
        MultiplyByPowerOfTen(numerator, static_cast<int>(parsed->Exponent));
    else
        MultiplyByPowerOfTen(denominator, static_cast<int>(-parsed->Exponent));

    // value = quotient × 2^-scale (+ remainder), the quotient 54 or 55 bits long.
    const int scale = 54 - (BitLength(numerator) - BitLength(denominator));
    BigBinary remainder = scale >= 0 ? ShiftedLeft(numerator, scale) : numerator;
    if (scale < 0) denominator = ShiftedLeft(denominator, -scale);
    std::uint64_t quotient = 0;
    for (int bit = 55; bit >= 0; --bit) {
        const BigBinary part = ShiftedLeft(denominator, bit);
        if (LessThan(remainder, part)) continue;
        Subtract(remainder, part);
        quotient |= std::uint64_t{1} << bit;
    }
    const bool inexact = !remainder.empty();

    // Keep 53 bits, fewer where the value is subnormal (its last bit worth 2^-1074), and round.
    const int length = BitWidth(quotient);
    const int dropped = std::max(length - 53, scale - 1074);
    if (dropped > length) return std::nullopt;  // below half of the least subnormal: it would read as 0
    const std::uint64_t kept = quotient >> dropped;
    const std::uint64_t rest = quotient - (kept << dropped);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const bool up = rest > half || (rest == half && (inexact || (kept & 1) != 0));
    const double value = std::ldexp(static_cast<double>(kept + (up ? 1 : 0)), dropped - scale);
    if (value == 0 || std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace rtl
