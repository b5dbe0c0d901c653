// The exact rounding of a double to significant digits, against the C library's printf.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "rtl/decimal_digits.h"

namespace {

using rtl::RoundToSignificant;

// printf's "%.*e", taken apart into the same digits and exponent.
rtl::DecimalDigits Printf(double value, int significant) {
    char buffer[64];
    // One digit stands before the point, so the precision is one less than the digits wanted: 0.1
    // to 3 digits prints "1.00e-01", which is taken apart into "100" and -1.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    rtl::DecimalDigits result;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') result.Digits += text[i];
    // atoi copes with the sign and the padding zero, so "+01" gives 1.
    result.Exponent = std::atoi(text.c_str() + e + 1);
    return result;
}

// The exponent is the power of ten of the first digit: 7.5 has 0 and 0.1 has -1. The digits carry
// no point and keep their trailing zeros.
struct RoundingCase {
    const char* name;
    double value;
    int significant;
    const char* digits;
    int exponent;
};

class RoundsLikePrintf : public testing::TestWithParam<RoundingCase> {};

// The expected values are written out in the table, so these cases hold without relying on the C
// library's own rounding.
TEST_P(RoundsLikePrintf, ToTheDigitsAndExponent) {
    const RoundingCase& c = GetParam();
    const rtl::DecimalDigits result = RoundToSignificant(c.value, c.significant);
    EXPECT_EQ(result.Digits, c.digits);
    EXPECT_EQ(result.Exponent, c.exponent);
}

INSTANTIATE_TEST_SUITE_P(
    HardCases, RoundsLikePrintf,
    testing::Values(
        RoundingCase{"ACookedMass", 7.5, 15, "750000000000000", 0},
        RoundingCase{"ATenthIsNotExact", 0.1, 17, "10000000000000001", -1},
        RoundingCase{"AThird", 1.0 / 3, 15, "333333333333333", -1},
        RoundingCase{"TwoThirdsRoundUp", 2.0 / 3, 15, "666666666666667", -1},
        RoundingCase{"AnExactHalfGoesToEvenDown", 0.125, 2, "12", -1},
        RoundingCase{"AnExactHalfGoesToEvenUp", 0.375, 2, "38", -1},
        RoundingCase{"JustAboveHalfGoesUp", 2.5000000000000004, 1, "3", 0},
        RoundingCase{"PastHalfOnlyInItsLastDigitGoesUp", 1234567890123465.5, 15, "123456789012347", 15},
        RoundingCase{"AnExactHalfAfterAThreeGoesUpToEven", 123456789012343.5, 15, "123456789012344", 14},
        RoundingCase{"AnExactHalfAfterATwoStaysEven", 123456789012342.5, 15, "123456789012342", 14},
        RoundingCase{"NinesCarryIntoANewDigit", 9.999999999999998, 15, "100000000000000", 1},
        RoundingCase{"ALargeInteger", 1234567890123456, 15, "123456789012346", 15},
        RoundingCase{"TheLargestDouble", std::numeric_limits<double>::max(), 17, "17976931348623157", 308},
        RoundingCase{"TheSmallestNormal", std::numeric_limits<double>::min(), 17, "22250738585072014", -308},
        RoundingCase{"TheSmallestSubnormal", std::numeric_limits<double>::denorm_min(), 15, "494065645841247", -324},
        RoundingCase{"APowerOfTwoAboveTheMantissa", 9007199254740992.0 * 1024, 17, "92233720368547758", 18}),
    [](const testing::TestParamInfo<RoundingCase>& c) { return c.param.name; });

// Doubles from every binade, subnormals included, and every precision a double can need.
TEST(RoundToSignificant, AgreesWithPrintfOnRandomDoubles) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 20000; ++i) {
        // Clearing the sign bit and the lowest exponent bit keeps the exponent field at 2046 or
        // less; infinity and NaN need 2047.
        const auto bits = random() & 0x7FEF'FFFF'FFFF'FFFFu;  // positive and finite
        const double value = std::bit_cast<double>(bits);
        if (value == 0) continue;
        // Runs through 1 to 17 and starts again: i = 16 asks for 17 digits, i = 17 for 1.
        // Seventeen digits are enough to tell any two doubles apart.
        const int significant = 1 + i % 17;
        const rtl::DecimalDigits expected = Printf(value, significant);
        const rtl::DecimalDigits result = RoundToSignificant(value, significant);
        ASSERT_EQ(result.Digits, expected.Digits) << value << " to " << significant;
        ASSERT_EQ(result.Exponent, expected.Exponent) << value << " to " << significant;
    }
}

}  // namespace
