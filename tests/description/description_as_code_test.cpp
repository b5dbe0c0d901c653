// Descriptions compiled in by the build: each comes out of the program exactly as the reader reads
// its text, and a faulty one stops the build with the reader's message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "description/stored_description.h"
#include "rtl/resources.h"

namespace {

using description::FindStoredDescription;
using description::FormDescription;
using namespace std::literals;

FormDescription ReadText(std::string_view resourceName, std::string_view className) {
    const auto resource = rtl::FindResource(resourceName);
    if (!resource) throw std::runtime_error("no resource " + std::string(resourceName));
    return description::ReadFormDescription(
        std::string_view(reinterpret_cast<const char*>(resource->data()), resource->size()),
        description::StoredDescriptionName(className));
}

struct CompiledCase {
    const char* name;
    const char* className;
    const char* text;  // the resource holding the description's TOML text
};

void PrintTo(const CompiledCase& testCase, std::ostream* out) { *out << testCase.name; }

class CompiledDescription : public testing::TestWithParam<CompiledCase> {};

TEST_P(CompiledDescription, ComesOutAsItsTextReads) {
    const FormDescription read = ReadText(GetParam().text, GetParam().className);
    const auto compiled = FindStoredDescription(GetParam().className);
    ASSERT_TRUE(compiled);
    EXPECT_EQ(compiled->ClassName, read.ClassName);
    EXPECT_EQ(compiled->Name, read.Name);
    EXPECT_EQ(compiled->Caption, read.Caption);
    EXPECT_EQ(compiled->ClientBounds, read.ClientBounds);
    EXPECT_EQ(compiled->Color, read.Color);
    ASSERT_EQ(compiled->Controls.size(), read.Controls.size());
    for (std::size_t i = 0; i < read.Controls.size(); ++i)
        EXPECT_TRUE(compiled->Controls[i] == read.Controls[i]) << "control " << read.Controls[i].Name;
    EXPECT_TRUE(*compiled == read);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, CompiledDescription,
                         testing::Values(CompiledCase{"the_main_window", "TForm1", "unit1.toml"},
                                         CompiledCase{"every_setting_and_every_escape", "TEverySettingForm",
                                                      "every_setting.toml"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CompiledDescriptions, KeepTheBytesALiteralMustEscape) {
    const auto compiled = FindStoredDescription("TEverySettingForm");
    ASSERT_TRUE(compiled);
    EXPECT_EQ(compiled->Caption, "Quotes \" and \\ back\\slashes\tthen a tab\nand a new line");
    EXPECT_EQ(compiled->Controls[0].Text,
              "Koľko váži mäso? \0"
              "7 and \x1f"
              "1"s);
}

TEST(CompiledDescriptions, FindNoneForAFormClassWithout) { EXPECT_FALSE(FindStoredDescription("TForm2")); }

// The build runs the tool; a description it cannot read must stop the build, say where, and leave
// no source behind for the next build to compile.
TEST(CompiledDescriptions, AFaultyOneStopsTheBuildSayingWhere) {
    const std::filesystem::path output = std::filesystem::temp_directory_path() / "kuchtiklo-fault-form.cpp";
    std::filesystem::remove(output);
    const std::string command = std::string(KUCHTIKLO_COMPILE_DESCRIPTION) + " " + KUCHTIKLO_FAULT_FIXTURE +
                                " TFaultForm " + output.string() + " 2>&1";
    FILE* tool = popen(command.c_str(), "r");
    ASSERT_NE(tool, nullptr);
    std::string said;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, tool) != nullptr) said += chunk;
    const int status = pclose(tool);

    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("TFaultForm window description, line 7: form.ClientWidth: expected a whole number"),
              std::string::npos)
        << said;
    EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
