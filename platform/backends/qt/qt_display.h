// Opening the display and losing it. Qt on its own aborts where no display can be opened, and
// where the connection breaks it calls exit() (Qt 6.4), whose handlers then tear down a
// QApplication that is still running, or _exit(-1) (Qt 6.8 on Wayland). All end here with one
// clear line and exit code 1.
#pragma once

#include <QApplication>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qt_command_line.h"

namespace gui::qt {

// The displays as the user named them; empty where none is named.
struct DisplayNames {
    std::string X11;      // the -display option, else DISPLAY
    std::string Wayland;  // WAYLAND_DISPLAY
};

// The display behind Qt's platform plugin `platform` in words, such as `the X11 display ":1"`.
std::string DescribeDisplay(std::string_view platform, const DisplayNames& names);

// The line that says that none of the platforms Qt tried could open its display.
std::string NoDisplayMessage(std::span<const std::string> platformsTried, const DisplayNames& names);

// The platform plugin named in one of Qt's messages about a plugin it could not load.
std::optional<std::string> PlatformInPluginMessage(std::string_view message);

// Creates the application. Where no display can be opened, writes `programName: ` and why to
// standard error and ends the process with exit code 1. From then on, should the connection
// break while the application lives, it writes which display was lost and ends with exit code 1
// before any exit handler runs.
std::unique_ptr<QApplication> OpenDisplay(CommandLine& commandLine, const std::string& programName);

}  // namespace gui::qt
