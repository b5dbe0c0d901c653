// The Qt backend's command line: the kernel's arguments as Qt gets them, and its options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qt_command_line.h"
#include "qt_display.h"

namespace {

using Arguments = std::vector<std::string>;

// Checks how the Qt backend splits raw argument bytes, builds the argv it hands to Qt, looks up an
// option, and words or reads messages about displays and platform plugins. Apart from the test
// that reads the running process, each test is a table of inputs and expected results run through
// one loop. A failed comparison prints part of its input, which tells the cases apart, so a new
// case is one more row.
TEST(CommandLine, SplitsTheKernelsNulSeparatedArguments) {
    const struct {
        // The length is given because a string built from a bare literal would stop at the first
        // NUL. It counts the final NUL too: 8 letters and one NUL make 9.
        std::string raw;
        Arguments arguments;
    } cases[] = {
        {std::string("project1\0", 9), {"project1"}},
        {std::string("project1\0-style\0fusion\0", 23), {"project1", "-style", "fusion"}},
        {std::string("project1\0\0-reverse\0", 19), {"project1", "", "-reverse"}},  // an empty argument stays
        {std::string("project1\0last", 13), {"project1", "last"}},                  // a missing final NUL
        {std::string("p\0a b\xC3\xA4\0", 8), {"p", "a b\xC3\xA4"}},                 // spaces and UTF-8 stay whole
        {"", {}},
    };
    for (const auto& [raw, arguments] : cases) EXPECT_EQ(gui::qt::SplitCommandLine(raw), arguments) << raw;
}

// The first argument given is replaced by the path, whatever it was. With none given the path is
// added, so the count is then 1 and not 0.
TEST(CommandLine, GivesQtTheArgumentsWithTheProgramsPathFirst) {
    const struct {
        Arguments given;
        Arguments passed;
    } cases[] = {
        {{"project1", "-style", "fusion"}, {"/opt/kuchtiklo/project1", "-style", "fusion"}},
        {{"../bin/project1"}, {"/opt/kuchtiklo/project1"}},
        {{}, {"/opt/kuchtiklo/project1"}},  // a process may be started with no arguments at all
    };
    for (const auto& [given, passed] : cases) {
        gui::qt::CommandLine commandLine("/opt/kuchtiklo/project1", given);
        // Has to end the test: with a larger count the loop below would read past the end of
        // `passed`.
        ASSERT_EQ(commandLine.Count(), static_cast<int>(passed.size()));
        for (int i = 0; i < commandLine.Count(); ++i)
            EXPECT_EQ(commandLine.Arguments()[i], passed[static_cast<std::size_t>(i)]);
        // Count() leaves the terminator out, so with three arguments it is Arguments()[3] that
        // must be null.
        EXPECT_EQ(commandLine.Arguments()[commandLine.Count()], nullptr) << "argv ends with a null pointer";
    }
}

// One or two dashes are accepted, three are not, and the name must match whole: "-displays" does
// not answer for "display". The search begins after the program's name, and an option without a
// value gives an empty text.
TEST(CommandLine, FindsAnOptionsValueInEitherSpelling) {
    const struct {
        Arguments given;
        std::string display;
    } cases[] = {
        {{"p", "-display", ":5"}, ":5"},
        {{"p", "--display", ":6"}, ":6"},
        {{"p", "-style", "fusion", "-display", ":7"}, ":7"},
        {{"p", "-display"}, ""},   // no value follows
        {{"-display", ":8"}, ""},  // the program's own name is no option
        {{"p", "---display", ":9"}, ""},
        {{"p", "-displays", ":9"}, ""},
    };
    // back() needs at least one argument, so every row here must give one.
    for (const auto& [given, display] : cases)
        EXPECT_EQ(gui::qt::CommandLine("p", given).ValueOf("display"), display) << given.back();
}

TEST(CommandLine, ReadsTheRunningProcesssOwnArguments) {
    const Arguments arguments = gui::qt::ProcessArguments();
    ASSERT_FALSE(arguments.empty());
    // The name is searched for anywhere in the first argument, since a directory may precede it.
    // Renaming the test executable means changing it here.
    EXPECT_NE(arguments.front().find("qt_backend_tests"), std::string::npos) << arguments.front();
}

TEST(NoDisplay, NamesEachDisplayTriedOnce) {
    // The X11 name comes first, the Wayland name second. Left unset, X11 is reported as having no
    // DISPLAY, while Wayland is reported under the name "wayland-0".
    const gui::qt::DisplayNames named{":7", "wayland-3"};
    const gui::qt::DisplayNames unset{};
    const struct {
        Arguments platforms;
        gui::qt::DisplayNames names;
        std::string message;
    } cases[] = {
        {{"xcb"}, named, "No display could be opened; tried the X11 display \":7\"."},
        {{"xcb"}, unset, "No display could be opened; tried the X11 display (DISPLAY is not set)."},
        {{"wayland", "xcb"},
         named,
         "No display could be opened; tried the Wayland display \"wayland-3\" and the X11 display \":7\"."},
        // Qt tries wayland-egl and wayland alike: both reach the same display.
        {{"wayland-egl", "wayland", "xcb"},
         unset,
         "No display could be opened; tried the Wayland display \"wayland-0\" and the X11 display (DISPLAY is not "
         "set)."},
        {{"eglfs", "wayland", "xcb"},
         named,
         "No display could be opened; tried the \"eglfs\" platform, the Wayland display \"wayland-3\" and the X11 "
         "display \":7\"."},
    };
    for (const auto& [platforms, names, message] : cases)
        EXPECT_EQ(gui::qt::NoDisplayMessage(platforms, names), message) << platforms.front();
}

// The platform is the first quoted text; the directory quoted after it is ignored. An empty name
// or a missing closing quote yields no platform.
TEST(NoDisplay, FindsThePlatformInQtsPluginMessages) {
    const struct {
        std::string message;
        std::optional<std::string> platform;
    } cases[] = {
        {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.", "xcb"},
        {"Could not find the Qt platform plugin \"wayland\" in \"/usr/lib\"", "wayland"},
        {"Could not load the Qt platform plugin \"\" in \"\"", std::nullopt},
        {"Could not load the Qt platform plugin \"xcb", std::nullopt},
        {"no plugin named", std::nullopt},
    };
    for (const auto& [message, platform] : cases)
        EXPECT_EQ(gui::qt::PlatformInPluginMessage(message), platform) << message;
}

}  // namespace
