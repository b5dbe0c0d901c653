// The application object: starts the window system, owns the forms, runs the event loop and
// reports an error that escapes the program's entry point (those of event handlers: gui/error_report.h).
#pragma once

#include <memory>
#include <vector>

#include "gui/forms.h"

namespace gui {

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

private:
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication Application;

}  // namespace gui
