// A form in the page: its markup until it is shown, then the page's calls for each control.
#include "web_window.h"

namespace gui::web {
namespace {

// Gathers a form as markup while its controls are created, then hands it to the page in one go and
// passes later changes straight on. The control objects only pair a page handle with a reference
// to the window, so they must not be used once it is gone. FinishCreation sets the flag that
// switches bounds and texts from markup to page, and nothing sets it back. Clicks arrive as
// handles from the backend's event loop and are matched with the callbacks kept at creation.
class WebControl : public backend::NativeControl {
public:
    WebControl(WebWindow& window, PageHandle handle) : window_(window), handle_(handle) {}

    void SetBounds(const types::TRect& bounds) override { window_.SetBounds(handle_, bounds); }
    void SetText(const std::string& text) override { window_.SetText(handle_, text); }
    std::string Text() const override { return window_.Text(handle_); }
    types::TSize TextExtent(const std::string& text) const override { return window_.TextExtent(handle_, text); }

    PageHandle Handle() const { return handle_; }

private:
    WebWindow& window_;
    PageHandle handle_;
};

}  // namespace

WebWindow::WebWindow(const backend::WindowSettings& settings, bool atStart) : markup_(settings), atStart_(atStart) {}

std::unique_ptr<backend::NativeControl> WebWindow::CreateControl(const backend::ControlSettings& settings,
                                                                 backend::EventCallback onClick) {
    const PageHandle handle = markup_.AddControl(settings);
    if (onClick) clickables_.push_back({handle, std::move(onClick)});
    // Only a span is kept, so the picture's bytes must stay alive until FinishCreation has passed
    // them to the page.
    if (!settings.Picture.empty()) pictures_.push_back({handle, settings.Picture});
    return std::make_unique<WebControl>(*this, handle);
}

void WebWindow::FinishCreation(std::span<backend::NativeControl* const> focusOrder) {
    // The window's reading and its showing are two tasks of the page, not one long one: a key the
    // user types into the window the page carries lands in between.
    if (atStart_) kuchtiklo_yield();
    std::vector<PageHandle> handles;
    for (backend::NativeControl* control : focusOrder) handles.push_back(static_cast<WebControl*>(control)->Handle());
    // Must come before Html() is called, so that the markup knows the order when it is written.
    markup_.SetFocusOrder(handles);
    kuchtiklo_show_window(markup_.Caption().c_str(), markup_.Html().c_str(), handles.empty() ? 0 : handles.front());
    // Set before the loop below, whose SetBounds calls would otherwise go back into the markup
    // instead of to the page.
    shown_ = true;
    for (const auto& [label, bounds] : markup_.LabelBounds()) SetBounds(label, bounds);
    for (const Picture& picture : pictures_)
        kuchtiklo_set_picture(picture.Handle, picture.Data.data(), picture.Data.size());
}

void WebWindow::Announce(const std::string& text) {
    // Before the window is shown nobody is listening yet.
    if (shown_) kuchtiklo_announce(std::string(WindowMarkup::AnnouncementId).c_str(), text.c_str());
}

void WebWindow::SetBounds(PageHandle control, const types::TRect& bounds) {
    if (shown_)
        kuchtiklo_set_bounds(control, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    else
        markup_.SetBounds(control, bounds);
}

void WebWindow::SetText(PageHandle control, const std::string& text) {
    if (shown_)
        kuchtiklo_set_text(control, text.c_str());
    else
        markup_.SetText(control, text);
}

std::string WebWindow::Text(PageHandle control) const {
    // Once shown, the page is asked each time, since the user may have typed into the control.
    return shown_ ? TakePageString(kuchtiklo_text(control)) : markup_.Text(control);
}

types::TSize WebWindow::TextExtent(PageHandle control, const std::string& text) const {
    // The font comes from the markup even after the window is shown; an empty one is passed as
    // null, which stands for the page's own.
    const std::string& font = markup_.Font(control);
    std::int32_t size[2] = {0, 0};
    kuchtiklo_text_extent(font.empty() ? nullptr : font.c_str(), text.c_str(), size);
    return {size[0], size[1]};
}

void WebWindow::Click(PageHandle button) const {
    // A handle without a callback here, 0 included, matches nothing and the click is dropped.
    for (const Clickable& clickable : clickables_)
        if (clickable.Handle == button) clickable.OnClick();
}

}  // namespace gui::web
