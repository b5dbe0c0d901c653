// Filling "%s" placeholders.
#include <gtest/gtest.h>

#include "rtl/format.h"

namespace {

// Neighbouring placeholders take successive arguments, and "%%" gives one percent sign without
// using any.
TEST(Format, FillsPlaceholdersInOrder) {
    EXPECT_EQ(rtl::Format("\"%s\" is an invalid integer", {"8 "}), "\"8 \" is an invalid integer");
    EXPECT_EQ(rtl::Format("%s%sx%sy", {"a", "\r\r", "\r"}), "a\r\rx\ry");
    EXPECT_EQ(rtl::Format("100%% of %s", {"it"}), "100% of it");
}

// Scanning the result again would put "b" into the first bracket.
TEST(Format, ArgumentsAreNotFormattedAgain) { EXPECT_EQ(rtl::Format("[%s] [%s]", {"%s", "b"}), "[%s] [b]"); }

TEST(Format, KeepsPlaceholdersWithoutArguments) {
    EXPECT_EQ(rtl::Format("%s and %s", {"one"}), "one and %s");
    EXPECT_EQ(rtl::Format("50%", {}), "50%");
    // A "%" that ends the pattern is a character, whatever lies past the pattern's end.
    EXPECT_EQ(rtl::Format(std::string_view("50%s", 3), {"x"}), "50%");
}

}  // namespace
