// Opening the display, and ending with a clear message where there is none or it goes away.
#include "qt_display.h"

#include <QGuiApplication>
#include <QMessageLogContext>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace gui::qt {
namespace {

constexpr int DisplayFailureExitCode = 1;

// What libwayland connects to where WAYLAND_DISPLAY is not set.
constexpr std::string_view DefaultWaylandDisplay = "wayland-0";

// A message Qt wrote while the application was being created, kept until it is known
// whether start-up failed.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

struct StartUp {
    std::string programName;
    DisplayNames names;
    std::vector<HeldMessage> held;
    std::vector<std::string> platformsTried;
};

// Written once before QApplication exists and read by Qt's message handler and the exit
// handler, which take no context of their own.
StartUp& State() {
    static StartUp state;
    return state;
}

[[noreturn]] void EndWith(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", State().programName.c_str(), message.c_str());
    std::fflush(nullptr);
    std::_Exit(DisplayFailureExitCode);
}

void HoldStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartUp& state = State();
    const std::string category = context.category != nullptr ? context.category : "";
    if (category == "qt.qpa.plugin")
        if (auto platform = PlatformInPluginMessage(text.toStdString()))
            state.platformsTried.push_back(std::move(*platform));
    if (type == QtFatalMsg)  // Qt's own words, where they name no platform, in one line all the same
        EndWith(state.platformsTried.empty() ? text.section(QLatin1Char('\n'), 0, 0).toStdString()
                                             : NoDisplayMessage(state.platformsTried, state.names));
    state.held.push_back({type, category, text});
}

[[noreturn]] void EndAsTheDisplayWasLost() {
    EndWith("Lost the connection to " + DescribeDisplay(QGuiApplication::platformName().toStdString(), State().names) +
            ".");
}

// Qt 6.4 calls exit() itself when the connection to the display breaks. The application is then
// still alive, and the exit handlers would destroy it behind Qt's back.
void EndIfTheDisplayWasLost() {
    if (QCoreApplication::instance() == nullptr) return;  // a normal end: the application is gone
    EndAsTheDisplayWasLost();
}

// Qt 6.8's Wayland plugin ends the process with _exit(-1), past every exit handler, right after
// saying why; that warning is the last moment the program has.
QtMessageHandler handlerBeforeUs = nullptr;
void EndOnLostWayland(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The Wayland connection"))) {
        handlerBeforeUs(type, context, text);  // Qt's own words stay
        EndAsTheDisplayWasLost();
    }
    handlerBeforeUs(type, context, text);
}

std::string JoinedInWords(std::span<const std::string> items) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += i + 1 == items.size() ? " and " : ", ";
        joined += items[i];
    }
    return joined;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::string DescribeDisplay(std::string_view platform, const DisplayNames& names) {
    if (platform == "xcb")
        return names.X11.empty() ? "the X11 display (DISPLAY is not set)" : "the X11 display \"" + names.X11 + "\"";
    if (platform.starts_with("wayland"))
        return "the Wayland display \"" + (names.Wayland.empty() ? std::string(DefaultWaylandDisplay) : names.Wayland) +
               "\"";
    return "the \"" + std::string(platform) + "\" platform";
}

std::string NoDisplayMessage(std::span<const std::string> platformsTried, const DisplayNames& names) {
    std::vector<std::string> described;
    for (const std::string& platform : platformsTried) {
        std::string display = DescribeDisplay(platform, names);
        if (std::find(described.begin(), described.end(), display) == described.end())
            described.push_back(std::move(display));
    }
    return "No display could be opened; tried " + JoinedInWords(described) + ".";
}

std::optional<std::string> PlatformInPluginMessage(std::string_view message) {
    const std::size_t open = message.find('"');
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = message.find('"', open + 1);
    if (close == std::string_view::npos || close == open + 1) return std::nullopt;
    return std::string(message.substr(open + 1, close - open - 1));
}

std::unique_ptr<QApplication> OpenDisplay(CommandLine& commandLine, const std::string& programName) {
    StartUp& state = State();
    state.programName = programName;
    state.names.X11 = commandLine.ValueOf("display");
    if (state.names.X11.empty()) state.names.X11 = Environment("DISPLAY");
    state.names.Wayland = Environment("WAYLAND_DISPLAY");

    const QtMessageHandler previousHandler = qInstallMessageHandler(HoldStartUpMessage);
    auto application = std::make_unique<QApplication>(commandLine.Count(), commandLine.Arguments());
    qInstallMessageHandler(previousHandler);
    // Start-up went well: what Qt had to say on the way is said as it would have been.
    for (const HeldMessage& message : state.held) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.empty() ? nullptr : message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    state.held.clear();
    // Registered after every static object exists, so it runs before any of them is destroyed.
    std::atexit(EndIfTheDisplayWasLost);
    handlerBeforeUs = qInstallMessageHandler(EndOnLostWayland);
    return application;
}

}  // namespace gui::qt
