// The application object: starts the window system, owns the forms, runs the event loop
// and reports errors that escape event handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms.h"

namespace gui {

// The text of the error box for an error whose message is `message`.
std::string ErrorReportText(std::string_view message);

// `text` cut in its middle to at most `maxCharacters` characters, with "…" where it was cut,
// so that a box stays readable; the error itself keeps its whole message.
std::string ShortenForDisplay(std::string_view text, std::size_t maxCharacters);

// The executable's file name without directory and extension.
std::string TitleFromExecutablePath(std::string_view path);

class TApplication {
public:
    TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Creates a form from its description and keeps it; the first becomes the main form.
    template <typename Form>
    void CreateForm(Form*& reference) {
        std::unique_ptr<Form> form = TForm::Create<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main form and dispatches events until it is closed, then finalizes.
    void Run();

    // Frees the forms, newest first, and closes the window system. The program ends after this.
    void Finalize();

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    std::string Title() const;

    // Runs an event handler; an error escaping it goes to the error report, never further.
    void Guard(const std::function<void()>& handler) noexcept;

    // The error report: OK carries on, anything else ends the process with exit code 0.
    void ShowException(const std::string& message);

private:
    std::vector<std::unique_ptr<TForm>> forms_;
    bool errorsSuppressed_ = false;
};

extern TApplication Application;

}  // namespace gui
