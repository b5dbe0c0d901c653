// The browser backend: the program's window made of the page's own elements.
#include <emscripten.h>

#include <cstdio>

#include "page.h"
#include "web_window.h"

namespace gui::web {
namespace {

class WebBackend : public backend::Backend {
public:
    rtl::TFormatSettings UserFormatSettings() override {
        rtl::TFormatSettings settings;
        settings.DecimalSeparator = static_cast<char>(kuchtiklo_decimal_separator());
        return settings;
    }

    std::string ExecutablePath() override { return TakePageString(kuchtiklo_program_name()); }

    // The page itself carries the icon (its manifest and icon links).
    void Initialize() override { initialized_ = true; }
    bool Initialized() const override { return initialized_; }

    std::unique_ptr<backend::NativeWindow> CreateWindow(const backend::WindowSettings& settings) override {
        // At start, a window is made once its description has been read: reading it and building
        // the window are tasks of their own (see WebWindow::FinishCreation). Later, a window is made
        // from an event handler, whose frames the program cannot be suspended in.
        if (!running_) kuchtiklo_yield();
        return std::make_unique<WebWindow>(settings, !running_);
    }

    // The page has no way to close its only window: the loop runs until the program ends.
    void Run(backend::NativeWindow& mainWindow) override {
        const auto& window = static_cast<const WebWindow&>(mainWindow);
        running_ = true;
        kuchtiklo_ready();
        for (;;) window.Click(kuchtiklo_wait_for_click());
    }

    void Finalize() override {}

    backend::MessageResult ShowError(const std::string& text, const std::string& caption,
                                     backend::MessageButtons buttons) override {
        const bool withCancel = buttons == backend::MessageButtons::OkCancel;
        return kuchtiklo_show_error(text.c_str(), caption.c_str(), withCancel ? 1 : 0) != 0
                   ? backend::MessageResult::Ok
                   : backend::MessageResult::Cancel;
    }

    [[noreturn]] void Halt(int exitCode) override {
        std::fflush(nullptr);
        kuchtiklo_end(exitCode);
        emscripten_force_exit(exitCode);
    }

private:
    bool initialized_ = false;
    bool running_ = false;  // the event loop has started
};

}  // namespace
}  // namespace gui::web

gui::backend::Backend& gui::backend::TheBackend() {
    static gui::web::WebBackend backend;
    return backend;
}
