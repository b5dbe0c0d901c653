// StrToInt's accepted and refused texts, in tables.
#include <gtest/gtest.h>

#include <string>

#include "rtl/sysutils.h"

namespace {

using rtl::StrToInt;

// The text is what StrToInt receives, and the value is the signed 32-bit result after sign and
// prefix are applied.
struct Accepted {
    std::string text;
    std::int32_t value;
};

class StrToIntAccepts : public testing::TestWithParam<Accepted> {};

// A refusal throws, which fails the case just as a wrong value does.
TEST_P(StrToIntAccepts, ReturnsTheValue) { EXPECT_EQ(StrToInt(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Decimal, StrToIntAccepts,
                         testing::Values(Accepted{"10", 10}, Accepted{"9", 9}, Accepted{"19", 19},
                                         Accepted{"1234567890", 1234567890}, Accepted{"0", 0}, Accepted{"-4", -4},
                                         Accepted{"+8", 8}, Accepted{"-0", 0}, Accepted{"007", 7}, Accepted{"  8", 8},
                                         Accepted{"\t8", 8}, Accepted{" \t -12", -12},
                                         Accepted{"2147483647", 2147483647}, Accepted{"-2147483648", -2147483647 - 1},
                                         Accepted{"-00000000002147483648", -2147483647 - 1}));

INSTANTIATE_TEST_SUITE_P(Prefixed, StrToIntAccepts,
                         testing::Values(Accepted{"$10", 16}, Accepted{"x10", 16}, Accepted{"X10", 16},
                                         Accepted{"0x10", 16}, Accepted{"0X10", 16}, Accepted{"$fF", 255},
                                         Accepted{"$9", 9}, Accepted{"$abcdef", 0xABCDEF},
                                         Accepted{"$ABCDEF", 0xABCDEF}, Accepted{"-$10", -16}, Accepted{"+x1a", 26},
                                         Accepted{"%101", 5}, Accepted{"&17", 15}, Accepted{"$7FFFFFFF", 2147483647},
                                         Accepted{"-$80000000", -2147483647 - 1}, Accepted{"0x0", 0}, Accepted{"%0", 0},
                                         Accepted{" &0777", 511}));

// The longest text looked at is 255 bytes; leading zeros count towards it.
INSTANTIATE_TEST_SUITE_P(LengthLimit, StrToIntAccepts,
                         testing::Values(Accepted{std::string(254, '0') + "1", 1},
                                         Accepted{std::string(252, ' ') + "-42", -42}));

// Only the text is needed as the parameter, since the expected message is built from it.
class StrToIntRejects : public testing::TestWithParam<std::string> {};

// The message quotes the text exactly as given, blanks and all.
TEST_P(StrToIntRejects, WithMessageQuotingTheText) {
    const std::string& text = GetParam();
    // FAIL ends the test if nothing was thrown. An exception of another type is not caught here
    // and fails the test as well.
    try {
        StrToInt(text);
        FAIL() << "accepted \"" << text << "\"";
    } catch (const rtl::EConvertError& error) {
        EXPECT_EQ(error.Message(), "\"" + text + "\" is an invalid integer");
    }
}

INSTANTIATE_TEST_SUITE_P(NotANumber, StrToIntRejects,
                         testing::Values("", " ", "\t", "abc", "7.5", "7,5", "8 ", "8\t", " 8 ", "1e3", "10kg", "\n8",
                                         "1:", "8\n", "\xEF\xBC\x98" /* fullwidth 8 */, "\xFF"));

INSTANTIATE_TEST_SUITE_P(SignsAndPrefixes, StrToIntRejects,
                         testing::Values("-", "+", "+-5", "--5", "- 5", "+ 5", "$", "x", "0x", "%", "&", "$ 10", "0x-5",
                                         "$$10", "0xx1", "%2", "&8", "0x1G", "$g", "xG", "$@", "$1:", "%-1", "5-"));

// Values outside the signed 32-bit range are refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(OutOfRange, StrToIntRejects,
                         testing::Values("2147483648", "-2147483649", "$80000000", "-$80000001", "$FFFFFFFF",
                                         "4294967296", "99999999999999999999999999",
                                         "%100000000000000000000000000000000", "&20000000000", "x10000000000000000"));

// The first two are 256 bytes long and would read as 1 if length did not matter; cutting them to
// 255 bytes instead would lose the final digit. The accepted cases above are exactly 255 bytes:
// 254 + 1 and 252 + 3.
INSTANTIATE_TEST_SUITE_P(LengthLimit, StrToIntRejects,
                         testing::Values(std::string(255, '0') + "1", std::string(255, ' ') + "1",
                                         std::string(1000, '9')));

// Handlers for either base type must also receive a failed conversion, so the inheritance is part
// of what callers rely on.
TEST(EConvertError, IsARuntimeException) {
    EXPECT_THROW(StrToInt("abc"), rtl::Exception);
    EXPECT_THROW(StrToInt("abc"), std::exception);
}

}  // namespace
