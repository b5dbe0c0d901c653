// FloatToStr: every cooked mass, the general format, and the decimal separator it is given.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "rtl/sysutils.h"

namespace {

using rtl::FloatToStr;
using rtl::TFormatSettings;

// Passing the separator explicitly keeps the table tests independent of the default settings.
const TFormatSettings Comma{','};
const TFormatSettings Point{'.'};

// The expected text is written once, with a comma; the form with a point is derived from it.
struct Case {
    double value;
    std::string withComma;
};

// Swapping each comma is enough because the expected texts use it only as the decimal separator:
// "1,23456789012346E+15" becomes "1.23456789012346E+15", its exponent untouched.
std::string WithPoint(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

class FloatToStrWrites : public testing::TestWithParam<Case> {};

// Each case runs under both separators, so a separator fixed in the code would fail one of the two
// lines.
TEST_P(FloatToStrWrites, UsingTheGivenSeparator) {
    EXPECT_EQ(FloatToStr(GetParam().value, Comma), GetParam().withComma);
    EXPECT_EQ(FloatToStr(GetParam().value, Point), WithPoint(GetParam().withComma));
}

// Every cooked mass the window can show: an integer part and nothing, ,25 ,5 or ,75.
INSTANTIATE_TEST_SUITE_P(CookedMasses, FloatToStrWrites,
                         testing::Values(Case{7.5, "7,5"}, Case{3, "3"}, Case{0.75, "0,75"}, Case{1.5, "1,5"},
                                         Case{0, "0"}, Case{-3, "-3"}, Case{6, "6"}, Case{12, "12"}, Case{3.75, "3,75"},
                                         Case{11.25, "11,25"}, Case{1610612735.25, "1610612735,25"},
                                         Case{-1610612736, "-1610612736"}, Case{-0.25 * 3, "-0,75"}, Case{-0.0, "0"}));

// Fifteen significant digits, trailing zeros dropped, an exponent only for very large or small values.
INSTANTIATE_TEST_SUITE_P(GeneralFormat, FloatToStrWrites,
                         testing::Values(Case{0.1 + 0.2, "0,3"}, Case{1.0 / 3, "0,333333333333333"},
                                         Case{2.0 / 3, "0,666666666666667"}, Case{123456789012345, "123456789012345"},
                                         Case{1e14, "100000000000000"}, Case{1e15, "1E+15"},
                                         Case{1234567890123456, "1,23456789012346E+15"}, Case{2.5e20, "2,5E+20"},
                                         Case{0.00001, "0,00001"}, Case{0.000001, "1E-6"}, Case{-1.5e-7, "-1,5E-7"},
                                         Case{1e300, "1E+300"}, Case{100, "100"}, Case{9.999999999999998, "10"}));

// These texts contain no separator, so one setting suffices. Infinity is written with its sign
// even when positive.
TEST(FloatToStr, WritesSpecialValues) {
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN(), Comma), "Nan");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity(), Comma), "+Inf");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity(), Comma), "-Inf");
}

TEST(FloatToStr, WithoutSettingsUsesTheDefaultFormat) {
    // The default is shared by the whole process, so it is kept here and put back at the end for
    // the tests that follow.
    const TFormatSettings saved = rtl::DefaultFormatSettings();
    rtl::SetDefaultFormatSettings(Comma);
    EXPECT_EQ(FloatToStr(7.5), "7,5");
    // The second change shows that a conversion follows the current default rather than the one
    // first used.
    rtl::SetDefaultFormatSettings(Point);
    EXPECT_EQ(FloatToStr(7.5), "7.5");
    rtl::SetDefaultFormatSettings(saved);
}

TEST(FloatToStr, ReadsTheUserFormatOnceWhenFirstNeeded) {
    // Being static, the counter can be used by the lambda below without a capture.
    static int reads;
    // Set on each run, since a static keeps its count when the test is repeated in one process.
    reads = 0;
    // Fetched before the counting reader is installed, so that this call cannot be the one that
    // triggers it.
    const TFormatSettings saved = rtl::DefaultFormatSettings();
    rtl::ReadDefaultFormatSettingsFrom([] {
        ++reads;
        return Comma;
    });
    // Installing the reader must not call it; the first conversion does.
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(FloatToStr(7.5), "7,5");
    EXPECT_EQ(FloatToStr(0.5), "0,5");
    // Two conversions have run by now, so a count of 1 shows that the first answer was kept.
    EXPECT_EQ(reads, 1);
    // Without this, later tests would inherit the comma set up here.
    rtl::SetDefaultFormatSettings(saved);
}

}  // namespace
