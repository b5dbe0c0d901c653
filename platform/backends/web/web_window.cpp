// A form in the live page: its markup until it is shown, then the page's calls for each control.
#include "web_window.h"

namespace gui::web {
namespace {

// Keeps a reference to the window's own markup_, which is declared before surface_ and therefore
// outlives it.
class MarkupSurface : public WindowSurface {
public:
    explicit MarkupSurface(WindowMarkup& markup) : markup_(markup) {}
    void SetBounds(PageHandle control, const types::TRect& bounds) override { markup_.SetBounds(control, bounds); }
    void SetText(PageHandle control, const std::string& text) override { markup_.SetText(control, text); }
    std::string Text(PageHandle control) const override { return markup_.Text(control); }
    // Before the window is shown nobody is listening yet.
    void Announce(const std::string&) override {}

private:
    WindowMarkup& markup_;
};

class PageSurface : public WindowSurface {
public:
    void SetBounds(PageHandle control, const types::TRect& bounds) override {
        kuchtiklo_set_bounds(control, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetText(PageHandle control, const std::string& text) override { kuchtiklo_set_text(control, text.c_str()); }
    std::string Text(PageHandle control) const override { return TakePageString(kuchtiklo_text(control)); }
    void Announce(const std::string& text) override {
        kuchtiklo_announce(std::string(WindowMarkup::AnnouncementId).c_str(), text.c_str());
    }
};

// Holds the window and not its surface: FinishCreation replaces the surface, so a reference kept
// from creation would dangle. The window must outlive its controls and stay at the same address.
class WebControl : public backend::NativeControl {
public:
    WebControl(WebWindow& window, PageHandle handle) : window_(window), handle_(handle) {}

    void SetBounds(const types::TRect& bounds) override { window_.Surface().SetBounds(handle_, bounds); }
    void SetText(const std::string& text) override { window_.Surface().SetText(handle_, text); }
    std::string Text() const override { return window_.Surface().Text(handle_); }
    types::TSize TextExtent(const std::string& text) const override { return window_.TextExtent(handle_, text); }

    PageHandle Handle() const { return handle_; }

private:
    WebWindow& window_;
    PageHandle handle_;
};

}  // namespace

WebWindow::WebWindow(const backend::WindowSettings& settings, bool atStart)
    : markup_(settings), atStart_(atStart), surface_(std::make_unique<MarkupSurface>(markup_)) {}

std::unique_ptr<backend::NativeControl> WebWindow::CreateControl(const backend::ControlSettings& settings,
                                                                 backend::EventCallback onClick) {
    // Handles count from 1 in order of creation, which leaves 0 free to mean no control: the first
    // control gets 1, the second 2.
    const PageHandle handle = markup_.AddControl(settings);
    if (onClick) clickables_.push_back({handle, std::move(onClick)});
    return std::make_unique<WebControl>(*this, handle);
}

void WebWindow::FinishCreation(std::span<backend::NativeControl* const> focusOrder) {
    // The window's reading and its showing are two tasks of the page, not one long one: a key the
    // user types into the window the page carries lands in between.
    if (atStart_) kuchtiklo_yield();
    std::vector<PageHandle> handles;
    // The cast is unchecked, so focusOrder may hold only controls made by a WebWindow.
    for (backend::NativeControl* control : focusOrder) handles.push_back(static_cast<WebControl*>(control)->Handle());
    // Must come before Html(), which writes the elements in this order and marks the focusable
    // ones as raised.
    markup_.SetFocusOrder(handles);
    kuchtiklo_show_window(markup_.Caption().c_str(), markup_.Html().c_str(), handles.empty() ? 0 : handles.front());
    // From here on texts and bounds are set and read on the page; the markup keeps its last state
    // before showing.
    surface_ = std::make_unique<PageSurface>();
    // Html() gives labels a left and top but no width or height, so their full bounds are passed
    // on now that the elements exist.
    for (const auto& [label, bounds] : markup_.LabelBounds()) surface_->SetBounds(label, bounds);
}

types::TSize WebWindow::TextExtent(PageHandle control, const std::string& text) const {
    // The font is fixed when the control is added, so the markup can supply it before and after
    // showing alike. An unknown handle throws std::out_of_range.
    const std::string& font = markup_.Font(control);
    std::int32_t size[2] = {0, 0};
    kuchtiklo_text_extent(font.empty() ? nullptr : font.c_str(), text.c_str(), size);
    return {size[0], size[1]};
}

// Handlers run before this returns. A handle with no handler, 0 included, does nothing.
void WebWindow::Click(PageHandle button) const {
    for (const Clickable& clickable : clickables_)
        if (clickable.Handle == button) clickable.OnClick();
}

}  // namespace gui::web
