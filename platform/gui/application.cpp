#include "gui/application.h"

#include <cstdio>
#include <exception>

#include "rtl/format.h"

namespace gui {
namespace {

constexpr std::string_view SErrorReport =
    "%s%sPress OK to ignore and risk data corruption.%sPress Cancel to kill the program.";

// Exit code of a process ended by an error nothing handled.
constexpr int UnhandledErrorExitCode = 1;

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

// An error that escapes the program's entry point, such as a missing window description.
void ReportUnhandledError() {
    const std::exception_ptr error = std::current_exception();
    const std::string message = error ? MessageOf(error) : "The program was aborted";
    const std::string title = Application.Title();
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    backend::Backend& system = backend::TheBackend();
    if (system.Initialized()) system.ShowError(message, title, backend::MessageButtons::Ok);
    system.Halt(UnhandledErrorExitCode);
}

}  // namespace

TApplication Application;

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && text.back() != '.') text += '.';
    return rtl::Format(SErrorReport, {text, "\r\r", "\r"});
}

std::string TitleFromExecutablePath(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

TApplication::TApplication() {
    // The runtime's part of start-up: the user's number format, before any program code runs.
    rtl::DefaultFormatSettings = backend::TheBackend().UserFormatSettings();
    std::set_terminate(ReportUnhandledError);
}

void TApplication::Initialize() { backend::TheBackend().Initialize(); }

void TApplication::Run() {
    if (TForm* main = MainForm()) backend::TheBackend().Run(main->Native());
    Finalize();
}

void TApplication::Finalize() {
    while (!forms_.empty()) forms_.pop_back();
    backend::TheBackend().Finalize();
}

std::string TApplication::Title() const { return TitleFromExecutablePath(backend::TheBackend().ExecutablePath()); }

void TApplication::Guard(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (...) {
        try {
            ShowException(MessageOf(std::current_exception()));
        } catch (...) {
            // The report itself failed (out of memory): nothing is left to tell the user with.
        }
    }
}

void TApplication::ShowException(const std::string& message) {
    if (errorsSuppressed_) return;
    backend::Backend& system = backend::TheBackend();
    if (system.ShowError(ErrorReportText(message), Title(), backend::MessageButtons::OkCancel) ==
        backend::MessageResult::Ok)
        return;
    errorsSuppressed_ = true;
    system.Halt(0);
}

}  // namespace gui
