// Decimal texts read to the nearest double, against the C++ library's from_chars.
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "rtl/decimal_reading.h"

namespace {

using rtl::ReadDecimal;

// Gives a value only if the whole text was a number in range, the same contract the tests ask of
// ReadDecimal.
std::optional<double> FromChars(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, as at the blank in "1 ", so
    // the end has to be compared as well as the error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An empty value stands for a refusal, whether the text is malformed or its number is out of
// range.
struct ReadingCase {
    const char* name;
    const char* text;
    std::optional<double> value;
};

class ReadsTheNearestDouble : public testing::TestWithParam<ReadingCase> {};

// Comparing the optionals checks refusals and values at once, and the doubles must be equal
// exactly, with no tolerance.
TEST_P(ReadsTheNearestDouble, OrNoneOutOfRange) { EXPECT_EQ(ReadDecimal(GetParam().text), GetParam().value); }

constexpr double Max = std::numeric_limits<double>::max();
constexpr double LeastSubnormal = std::numeric_limits<double>::denorm_min();

// From 2 to the 53rd on, doubles are 2 apart, so 9007199254740993 lies midway between ...992 and
// ...994 and goes to the one with the even mantissa, ...992. A single nonzero digit far behind the
// point breaks that tie upwards, so late digits may not be dropped. At the low end, a text that
// would round to zero without being zero is refused, while "0e999999999999" is a plain 0.
INSTANTIATE_TEST_SUITE_P(
    HardCases, ReadsTheNearestDouble,
    testing::Values(ReadingCase{"ACookedMass", "7.5", 7.5}, ReadingCase{"ATenth", "0.1", 0.1},
                    ReadingCase{"AnExponent", "6.02e23", 6.02e23}, ReadingCase{"ANegativeExponent", "1.5E-3", 1.5e-3},
                    ReadingCase{"Zero", "0.0", 0.0}, ReadingCase{"ZeroWithAHugeExponent", "0e999999999999", 0.0},
                    ReadingCase{"HalfwayAboveTwoToThe53GoesToEvenDown", "9007199254740993", 9007199254740992.0},
                    ReadingCase{"HalfwayGoesToEvenUp", "9007199254740995", 9007199254740996.0},
                    ReadingCase{"JustPastHalfwayGoesUp", "9007199254740993.0000000000001", 9007199254740994.0},
                    ReadingCase{"TheLargestDouble", "1.7976931348623157e308", Max},
                    ReadingCase{"JustBelowWhereItRoundsToInfinity", "1.7976931348623158e308", Max},
                    ReadingCase{"WhereItRoundsToInfinity", "1.7976931348623159e308", std::nullopt},
                    ReadingCase{"FarBeyondADouble", "1e999", std::nullopt},
                    ReadingCase{"AnExponentPastAnyInteger", "1e99999999999999999999", std::nullopt},
                    ReadingCase{"TheSmallestNormal", "2.2250738585072014e-308", std::numeric_limits<double>::min()},
                    ReadingCase{"ASubnormal", "1e-310", 1e-310},
                    ReadingCase{"JustAboveHalfTheLeastSubnormal", "2.4703282292062328e-324", LeastSubnormal},
                    ReadingCase{"JustBelowHalfTheLeastSubnormal", "2.4703282292062327e-324", std::nullopt},
                    ReadingCase{"FarBelowAnySubnormal", "1e-400", std::nullopt},
                    ReadingCase{"NoDigits", ".", std::nullopt}, ReadingCase{"NoExponentDigits", "1e", std::nullopt},
                    ReadingCase{"TwoPoints", "1.2.3", std::nullopt}, ReadingCase{"ASpaceAfter", "1 ", std::nullopt}),
    [](const testing::TestParamInfo<ReadingCase>& c) { return c.param.name; });

// Texts of 1 to 30 digits, the point anywhere, exponents from below the subnormals to past DBL_MAX.
TEST(ReadDecimal, AgreesWithFromCharsOnRandomTexts) {
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 20000; ++i) {
        // Up to 30 digits goes well past the 17 that identify a double, so digits beyond a
        // double's precision get to decide the rounding too.
        const int digits = 1 + static_cast<int>(random() % 30);
        std::string text;
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        // The position is at most size - 1, so a digit always follows the point: "123" can become
        // "12.3" but not "123.".
        if (random() % 2 != 0) text.insert(random() % text.size(), ".");
        // A point put in front gets a zero before it, turning ".5" into "0.5".
        if (text.front() == '.') text.insert(0, "0");
        // The remainder 0 to 699 less 360 gives exponents from -360 to 339, so some texts lie
        // outside the range and both readers must refuse them.
        text += "e" + std::to_string(static_cast<int>(random() % 700) - 360);
        ASSERT_EQ(ReadDecimal(text), FromChars(text)) << text;
    }
}

}  // namespace
