// The error report's words: the message with its two choices, shortened where it is too long to
// read.
#include <gtest/gtest.h>

#include <string>

#include "gui/error_report.h"

namespace {

TEST(ErrorReport, AddsAFullStopAndTheTwoChoices) {
    EXPECT_EQ(gui::ErrorReportText("\"abc\" is an invalid integer"),
              "\"abc\" is an invalid integer.\r\rPress OK to ignore and risk data corruption.\r"
              "Press Cancel to kill the program.");
}

TEST(ErrorReport, KeepsAFullStopThatIsThere) {
    EXPECT_EQ(gui::ErrorReportText("Disk full."),
              "Disk full.\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.");
}

TEST(ErrorReport, LeavesAnEmptyMessageEmpty) {
    EXPECT_EQ(gui::ErrorReportText(""),
              "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.");
}

TEST(ErrorReport, QuotesTextsWithPlaceholdersLiterally) {
    EXPECT_EQ(gui::ErrorReportText("\"%s\" is an invalid integer"),
              "\"%s\" is an invalid integer.\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the "
              "program.");
}

TEST(ErrorReport, ShortensOnlyWhatIsTooLongToReadAndKeepsItsEnd) {
    EXPECT_EQ(gui::ShortenForDisplay("short", 10), "short");
    EXPECT_EQ(gui::ShortenForDisplay("0123456789", 10), "0123456789");
    EXPECT_EQ(gui::ShortenForDisplay("0123456789ab", 10),
              "0123\xE2\x80\xA6"
              "789ab");
    // Characters, not bytes: a cut never splits a letter.
    EXPECT_EQ(gui::ShortenForDisplay("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 5),
              "\xC3\xA4\xC3\xA4\xE2\x80\xA6\xC3\xA4\xC3\xA4");
    const std::string huge = "\"" + std::string(1 << 20, '7') + "\" is an invalid integer";
    const std::string shown = gui::ShortenForDisplay(huge, 1000);
    EXPECT_EQ(shown.size(), 999 + 3);  // 999 one-byte letters and the three bytes of the ellipsis
    EXPECT_EQ(shown.substr(0, 5), "\"7777");
    EXPECT_EQ(shown.substr(shown.size() - 24), "7\" is an invalid integer");
}

}  // namespace
