#include "web_window.h"

#include <vector>

#include "web_style.h"

namespace gui::web {
namespace {

int PageKind(backend::ControlKind kind) {
    switch (kind) {
        case backend::ControlKind::Label: return 0;
        case backend::ControlKind::Edit: return 1;
        case backend::ControlKind::Button: return 2;
        case backend::ControlKind::Image: return 3;
    }
    return 0;
}

class WebControl : public backend::NativeControl {
public:
    WebControl(PageHandle handle, const TRect& bounds) : handle_(handle) { SetBounds(bounds); }

    void SetBounds(const TRect& bounds) override {
        kuchtiklo_set_bounds(handle_, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetText(const std::string& text) override { kuchtiklo_set_text(handle_, text.c_str()); }
    std::string Text() const override { return TakePageString(kuchtiklo_text(handle_)); }

    TSize TextExtent(const std::string& text) const override {
        std::int32_t size[2] = {0, 0};
        kuchtiklo_text_extent(handle_, text.c_str(), size);
        return {size[0], size[1]};
    }

    PageHandle Handle() const { return handle_; }

private:
    PageHandle handle_;
};

const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

WebWindow::WebWindow(const backend::WindowSettings& settings) {
    const std::string color = settings.Color ? CssColor(*settings.Color) : std::string();
    handle_ = kuchtiklo_create_window(settings.Caption.c_str(), settings.ClientBounds.Width,
                                      settings.ClientBounds.Height, OrNull(color));
}

std::unique_ptr<backend::NativeControl> WebWindow::CreateControl(const backend::ControlSettings& settings,
                                                                 backend::EventCallback onClick) {
    const std::string font = settings.Font ? CssFont(*settings.Font) : std::string();
    const std::string color = settings.Color ? CssColor(*settings.Color) : std::string();
    const std::string textColor = settings.Color ? CssTextColorOn(*settings.Color) : std::string();
    const PageHandle handle = kuchtiklo_create_control(
        handle_, PageKind(settings.Kind), settings.Name.c_str(), settings.Text.c_str(), OrNull(font), OrNull(color),
        OrNull(textColor),
        settings.AccessibleName ? settings.AccessibleName->c_str() : nullptr, settings.Picture.data(),
        settings.Picture.size());
    if (onClick) clickables_.push_back({handle, std::move(onClick)});
    return std::make_unique<WebControl>(handle, settings.Bounds);
}

void WebWindow::FinishCreation(std::span<backend::NativeControl* const> focusOrder) {
    std::vector<PageHandle> handles;
    for (backend::NativeControl* control : focusOrder) handles.push_back(static_cast<WebControl*>(control)->Handle());
    kuchtiklo_finish_window(handle_, handles.data(), static_cast<int>(handles.size()));
}

void WebWindow::Click(PageHandle button) const {
    for (const Clickable& clickable : clickables_)
        if (clickable.Handle == button) clickable.OnClick();
}

}  // namespace gui::web
