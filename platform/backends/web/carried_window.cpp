// The backend of the build's run of the program under Node.js: it makes the program's first window
// as markup alone and writes it to standard output, for the page to carry and show before the
// program has loaded (cmake/WebSite.cmake). The markup is the live page's (web_window.cpp), made
// by the same WindowMarkup from the same calls; only the measuring of texts is left to the page.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "gui/backend.h"
#include "window_markup.h"

namespace gui::web {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "The window could not be written into the page: %s\n", what.c_str());
    std::exit(1);
}

class MarkupControl : public backend::NativeControl {
public:
    MarkupControl(WindowMarkup& markup, int handle) : markup_(markup), handle_(handle) {}

    void SetBounds(const types::TRect& bounds) override { markup_.SetBounds(handle_, bounds); }
    void SetText(const std::string& text) override { markup_.SetText(handle_, text); }
    std::string Text() const override { return markup_.Text(handle_); }
    // Autosized labels keep no size in the markup; the page sizes them by their text.
    types::TSize TextExtent(const std::string&) const override { return {0, 0}; }

    int Handle() const { return handle_; }

private:
    WindowMarkup& markup_;
    int handle_;
};

class CarriedWindow : public backend::NativeWindow {
public:
    explicit CarriedWindow(const backend::WindowSettings& settings) : markup_(settings) {}

    std::unique_ptr<backend::NativeControl> CreateControl(const backend::ControlSettings& settings,
                                                          backend::EventCallback) override {
        return std::make_unique<MarkupControl>(markup_, markup_.AddControl(settings));
    }
    void FinishCreation(std::span<backend::NativeControl* const> focusOrder) override {
        std::vector<int> handles;
        for (backend::NativeControl* control : focusOrder)
            handles.push_back(static_cast<MarkupControl*>(control)->Handle());
        markup_.SetFocusOrder(handles);
    }
    void Announce(const std::string&) override {}

    std::string Html() const { return markup_.Html(); }

private:
    WindowMarkup markup_;
};

class CarriedWindowBackend : public backend::Backend {
public:
    // The page's own number format is the page's to read; the window at start shows no number.
    rtl::TFormatSettings UserFormatSettings() override { return {}; }
    std::string ExecutablePath() override { return "/project1.wasm"; }
    void Initialize() override { initialized_ = true; }
    bool Initialized() const override { return initialized_; }

    std::unique_ptr<backend::NativeWindow> CreateWindow(const backend::WindowSettings& settings) override {
        return std::make_unique<CarriedWindow>(settings);
    }

    // The window as it is when the event loop would start: nothing changes it before then. Node.js
    // writes out a line once it ends, so the markup ends in one, which the page's build takes off.
    void Run(backend::NativeWindow& mainWindow) override {
        const std::string html = static_cast<const CarriedWindow&>(mainWindow).Html() + '\n';
        if (std::fwrite(html.data(), 1, html.size(), stdout) != html.size() || std::fflush(stdout) != 0)
            Fail("standard output could not be written");
    }

    void Finalize() override {}

    // Any error at start is a fault of the build, whatever the user would answer.
    backend::MessageResult ShowError(const std::string& text, const std::string&, backend::MessageButtons) override {
        Fail(text);
    }

    [[noreturn]] void Halt(int exitCode) override {
        Fail("the program ended with exit code " + std::to_string(exitCode));
    }

private:
    bool initialized_ = false;
};

}  // namespace
}  // namespace gui::web

gui::backend::Backend& gui::backend::TheBackend() {
    static gui::web::CarriedWindowBackend backend;
    return backend;
}
