// The error report: an error escaping an event handler is shown in a box captioned with the
// program's title, and goes no further.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace gui {

// Runs an event handler; an error escaping it goes to the error report, never further.
void Guard(const std::function<void()>& handler) noexcept;

// The error report: OK carries on, anything else ends the process with exit code 0. Once Cancel has
// been chosen, later reports (from handlers still unwinding) show nothing.
void ReportError(const std::string& message);

// The text of the error box for an error whose message is `message`.
std::string ErrorReportText(std::string_view message);

// `text` cut in its middle to at most `maxCharacters` characters, with "…" where it was cut,
// so that a box stays readable; the error itself keeps its whole message.
std::string ShortenForDisplay(std::string_view text, std::size_t maxCharacters);

// What an escaping error says: its what(), or "Unknown error" for what is no std::exception.
std::string MessageOf(const std::exception_ptr& error);

}  // namespace gui
