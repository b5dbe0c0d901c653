// The application object and the report of an error that ends the program.
#include "gui/application.h"

#include <cstdio>
#include <exception>

#include "gui/error_report.h"
#include "gui/program_title.h"

namespace gui {
namespace {

// Exit code of a process ended by an error nothing handled.
constexpr int UnhandledErrorExitCode = 1;

// An error that escapes the program's entry point, such as a missing window description.
void ReportUnhandledError() {
    const std::exception_ptr error = std::current_exception();
    const std::string message = error ? MessageOf(error) : "The program was aborted";
    const std::string title = ProgramTitle();
    // Written without printf, which would be the page's only use of it.
    for (const char* part : {title.c_str(), ": ", message.c_str(), "\n"}) std::fputs(part, stderr);
    backend::Backend& system = backend::TheBackend();
    if (system.Initialized()) system.ShowError(message, title, backend::MessageButtons::Ok);
    system.Halt(UnhandledErrorExitCode);
}

}  // namespace

TApplication Application;

TApplication::TApplication() {
    // The runtime's part of start-up: where the user's number format comes from, before any
    // program code runs (it is read when first needed).
    rtl::ReadDefaultFormatSettingsFrom([] { return backend::TheBackend().UserFormatSettings(); });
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

}  // namespace gui
