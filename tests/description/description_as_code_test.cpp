// Descriptions compiled in by the build: each comes out of the program exactly as the reader reads
// its text, and the build's tool stops the build, saying why, where it cannot make one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "description/description_as_code.h"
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

TEST(CompiledDescriptions, WriteEachSharedFontOnce) {
    const FormDescription read = ReadText("every_setting.toml", "TEverySettingForm");
    const std::string code = description::DescriptionAsCode(read, "TEverySettingForm", "every_setting.toml");
    std::size_t fonts = 0;
    for (std::size_t at = code.find("const TFont "); at != std::string::npos; at = code.find("const TFont ", at + 1))
        ++fonts;
    EXPECT_EQ(fonts, 2u) << code;  // "Fancy" on the question and the button, "Plain" on the answer and the unit
}

// What the build's tool says and leaves behind when it runs as the build runs it.
struct ToolOutcome {
    int status;
    std::string said;
    std::optional<std::string> written;  // the output file's text, if it made one
};

ToolOutcome RunTool(const std::string& input, const std::string& className, const std::filesystem::path& output) {
    std::filesystem::remove(output);
    const std::string command =
        std::string(KUCHTIKLO_COMPILE_DESCRIPTION) + " " + input + " " + className + " " + output.string() + " 2>&1";
    FILE* tool = popen(command.c_str(), "r");
    if (tool == nullptr) throw std::runtime_error("cannot run " + command);
    ToolOutcome outcome;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, tool) != nullptr) outcome.said += chunk;
    outcome.status = pclose(tool);
    if (std::ifstream file(output, std::ios::binary); file.is_open())
        outcome.written = std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return outcome;
}

struct ToolCase {
    const char* name;
    std::string input;
    const char* className;
    std::string outputFolder;  // relative to the system's temporary folder
    const char* said;          // what it says on failure; none: it succeeds
};

void PrintTo(const ToolCase& testCase, std::ostream* out) { *out << testCase.name; }

class CompileDescriptionTool : public testing::TestWithParam<ToolCase> {};

// A description it cannot read must stop the build, say where, and leave no source behind for the
// next build to compile; one it reads is written where it is told, as the writer writes it.
TEST_P(CompileDescriptionTool, SucceedsOrStopsTheBuildSayingWhy) {
    const ToolCase& testCase = GetParam();
    // One name a process: the suites may run this test at the same time in two builds.
    const std::filesystem::path output = std::filesystem::temp_directory_path() / testCase.outputFolder /
                                         ("kuchtiklo-compiled-form-" + std::to_string(getpid()) + ".cpp");
    const ToolOutcome outcome = RunTool(testCase.input, testCase.className, output);
    if (testCase.said == nullptr) {
        EXPECT_EQ(outcome.status, 0) << outcome.said;
        ASSERT_TRUE(outcome.written);
        const FormDescription read = ReadText("every_setting.toml", testCase.className);
        EXPECT_EQ(*outcome.written, description::DescriptionAsCode(read, testCase.className, testCase.input));
    } else {
        EXPECT_NE(outcome.status, 0);
        EXPECT_NE(outcome.said.find(testCase.said), std::string::npos) << outcome.said;
        EXPECT_FALSE(outcome.written);
    }
}

const std::string Fixtures = KUCHTIKLO_DESCRIPTION_FIXTURES;

INSTANTIATE_TEST_SUITE_P(
    Runs, CompileDescriptionTool,
    testing::Values(
        ToolCase{"a_sound_description_is_written_as_code", Fixtures + "/every_setting.toml", "TEverySettingForm", "",
                 nullptr},
        ToolCase{"a_faulty_one_stops_it_with_the_line_and_the_setting", Fixtures + "/fault_on_line_7.toml",
                 "TFaultForm", "", "TFaultForm window description, line 7: form.ClientWidth: expected a whole number"},
        ToolCase{"a_missing_one_stops_it", Fixtures + "/no_such.toml", "TForm1", "", "no_such.toml: cannot be read"},
        ToolCase{"a_folder_it_cannot_write_to_stops_it", Fixtures + "/every_setting.toml", "TEverySettingForm",
                 "no-such-folder", ".cpp: cannot be written"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
