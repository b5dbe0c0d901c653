// The guard around event handlers and the error report it shows.
#include "gui/error_report.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "gui/backend.h"
#include "gui/program_title.h"
#include "rtl/format.h"

namespace gui {
namespace {

constexpr std::string_view SErrorReport =
    "%s%sPress OK to ignore and risk data corruption.%sPress Cancel to kill the program.";

// The longest message an error box shows whole, in characters, and how much of its end it keeps.
constexpr std::size_t MaxShownMessage = 1000;
constexpr std::size_t KeptMessageEnd = 200;

bool errorsSuppressed = false;

}  // namespace

void Guard(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (...) {
        try {
            ReportError(MessageOf(std::current_exception()));
        } catch (...) {
            // The report itself failed (out of memory): nothing is left to tell the user with.
        }
    }
}

void ReportError(const std::string& message) {
    if (errorsSuppressed) return;
    backend::Backend& system = backend::TheBackend();
    if (system.ShowError(ErrorReportText(ShortenForDisplay(message, MaxShownMessage)), ProgramTitle(),
                         backend::MessageButtons::OkCancel) == backend::MessageResult::Ok)
        return;
    errorsSuppressed = true;
    system.Halt(0);
}

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && text.back() != '.') text += '.';
    return rtl::Format(SErrorReport, {text, "\r\r", "\r"});
}

std::string ShortenForDisplay(std::string_view text, std::size_t maxCharacters) {
    // Where each UTF-8 character starts: continuation bytes are 10xxxxxx.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= maxCharacters) return std::string(text);
    const std::size_t tail = std::min(KeptMessageEnd, maxCharacters / 2);
    const std::size_t head = maxCharacters - tail - 1;
    return std::string(text.substr(0, starts[head])) + "\xE2\x80\xA6" /* … */ +
           std::string(text.substr(starts[starts.size() - tail]));
}

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace gui
