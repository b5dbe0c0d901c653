// The browser's copy of toml++, whose floats are read by strtod instead of a string stream: the same
// values, and the same refusals, as any TOML reader gives.
#include <gtest/gtest.h>

#include <toml++/toml.h>

#include <string>

namespace {

struct FloatCase {
    const char* name;
    const char* text;
    double value;
};

class TomlFloatReading : public testing::TestWithParam<FloatCase> {};

TEST_P(TomlFloatReading, GivesTheValueWritten) {
    const toml::parse_result result = toml::parse(std::string("x = ") + GetParam().text);
    ASSERT_TRUE(result.succeeded()) << result.error().description();
    EXPECT_EQ(result.table()["x"].value<double>(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Floats, TomlFloatReading,
                         testing::Values(FloatCase{"AFraction", "7.5", 7.5}, FloatCase{"ANegativeFraction", "-0.25", -0.25},
                                         FloatCase{"AnExponent", "6.02e23", 6.02e23},
                                         FloatCase{"ANegativeExponent", "1.5E-3", 1.5e-3},
                                         FloatCase{"Underscores", "1_000.5", 1000.5},
                                         FloatCase{"TheLargestDouble", "1.7976931348623157e308", 1.7976931348623157e308}),
                         [](const testing::TestParamInfo<FloatCase>& floatCase) { return floatCase.param.name; });

// A float no double can hold is an error with the text at fault, as the stream made it.
TEST(TomlFloatReading, RefusesAFloatBeyondADouble) {
    const toml::parse_result result = toml::parse("x = 1e999");
    ASSERT_FALSE(result.succeeded());
    EXPECT_EQ(result.error().description(), "Error while parsing floating-point: '1e999' could not be interpreted as a value");
}

}  // namespace
