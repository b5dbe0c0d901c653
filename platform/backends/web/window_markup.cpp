// Writing a form and its controls as the page's HTML, escaped, with the window's live region.
#include "window_markup.h"

#include <algorithm>
#include <stdexcept>

#include "web_style.h"

namespace gui::web {
namespace {

std::string Px(int value) { return std::to_string(value) + "px"; }

// What each kind is on the page: the element, and the class the page's style sheet knows it by.
struct Element {
    const char* Tag;
    std::string Class;
};

Element ElementOf(types::ControlKind kind) {
    switch (kind) {
        case types::ControlKind::Label: return {"div", "label"};
        case types::ControlKind::Edit: return {"input", {}};
        case types::ControlKind::Button: return {"button", {}};
        case types::ControlKind::Image: return {"div", "picture"};
    }
    return {"div", {}};
}

void AppendAttribute(std::string& html, std::string_view name, std::string_view value) {
    html += ' ';
    html += name;
    html += "=\"";
    html += EscapeHtml(value);
    html += '"';
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            // The parser would turn a carriage return into a line feed; a reference keeps it.
            case '\r': escaped += "&#13;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string PageFileOfPicture(std::string_view picture) {
    const std::string_view stem = picture.ends_with(".jpg") ? picture.substr(0, picture.size() - 4) : picture;
    return std::string(stem) + ".svg";
}

WindowMarkup::WindowMarkup(const backend::WindowSettings& settings)
    : caption_(settings.Caption),
      width_(settings.ClientBounds.Width),
      height_(settings.ClientBounds.Height),
      color_(settings.Color ? CssColor(*settings.Color) : std::string()) {}

int WindowMarkup::AddControl(const backend::ControlSettings& settings) {
    Control control{.Kind = settings.Kind,
                    .Name = settings.Name,
                    .Text = settings.Text,
                    .Font = settings.Font ? CssFont(*settings.Font) : std::string(),
                    .Color = settings.Color ? CssColor(*settings.Color) : std::string(),
                    // A text colour the layer fixed (labels on the form's own colour) wins over the theme's.
                    .TextColor = settings.TextColor ? CssColor(*settings.TextColor)
                                 : settings.Color   ? CssTextColorOn(*settings.Color)
                                                    : std::string(),
                    .Picture = settings.PictureName.empty() ? std::string() : PageFileOfPicture(settings.PictureName),
                    .AccessibleName = settings.AccessibleName,
                    .AccessibleDescription = settings.AccessibleDescription,
                    .Bounds = settings.Bounds};
    controls_.push_back(std::move(control));
    const int handle = static_cast<int>(controls_.size());
    order_.push_back(handle);
    return handle;
}

WindowMarkup::Control& WindowMarkup::At(int handle) {
    if (handle < 1 || handle > static_cast<int>(controls_.size()))
        throw std::out_of_range("no control has this handle");
    return controls_[static_cast<std::size_t>(handle - 1)];
}

const WindowMarkup::Control& WindowMarkup::At(int handle) const { return const_cast<WindowMarkup&>(*this).At(handle); }

void WindowMarkup::SetBounds(int handle, const types::TRect& bounds) { At(handle).Bounds = bounds; }
void WindowMarkup::SetText(int handle, const std::string& text) { At(handle).Text = text; }
const std::string& WindowMarkup::Text(int handle) const { return At(handle).Text; }
const std::string& WindowMarkup::Font(int handle) const { return At(handle).Font; }

void WindowMarkup::SetFocusOrder(std::span<const int> handles) {
    std::vector<std::size_t> places;  // where the focusable elements stand, in element order
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (std::find(handles.begin(), handles.end(), order_[i]) != handles.end()) places.push_back(i);
    if (places.size() != handles.size())
        throw std::invalid_argument("the focus order names a control twice or one that is not there");
    for (std::size_t k = 0; k < places.size(); ++k) {
        order_[places[k]] = handles[k];
        At(handles[k]).Raised = true;
    }
}

std::string WindowMarkup::Html() const {
    std::string html = "<div class=\"frame\" style=\"--width:" + Px(width_) + ";--height:" + Px(height_) + "\">";
    std::string formStyle = "width:" + Px(width_) + ";height:" + Px(height_);
    if (!color_.empty()) formStyle += ";background:" + color_;
    html += "<div class=\"form\"";
    AppendAttribute(html, "style", formStyle);
    html += '>';
    for (const int handle : order_) WriteControl(html, handle);
    html += "</div>";
    // Descriptions are read, not shown.
    for (const Control& control : controls_)
        if (control.AccessibleDescription) {
            html += "<span hidden";
            AppendAttribute(html, "id", control.Name + "-description");
            html += '>';
            html += EscapeHtml(*control.AccessibleDescription);
            html += "</span>";
        }
    // Present from the start, as a live region must be for its first change to be read out. A plain
    // polite region, not role="status": Firefox shows that as a status bar, and Orca drops a status
    // bar's news that follows the result label's change closely.
    html += "<div class=\"announcement\" aria-live=\"polite\" aria-atomic=\"true\" id=\"" +
            std::string(AnnouncementId) + "\"></div>";
    return html + "</div>";
}

std::vector<std::pair<int, types::TRect>> WindowMarkup::LabelBounds() const {
    std::vector<std::pair<int, types::TRect>> labels;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (types::RowOf(controls_[i].Kind).SizesToText)
            labels.emplace_back(static_cast<int>(i + 1), controls_[i].Bounds);
    return labels;
}

void WindowMarkup::WriteControl(std::string& html, int handle) const {
    const Control& control = At(handle);
    Element element = ElementOf(control.Kind);
    const char* tag = element.Tag;
    html += '<';
    html += tag;
    switch (control.Kind) {
        case types::ControlKind::Label:
        case types::ControlKind::Image: break;
        case types::ControlKind::Edit:
            html +=
                " type=\"text\" inputmode=\"numeric\" autocomplete=\"off\" spellcheck=\"false\""
                " autocapitalize=\"off\" autocorrect=\"off\" enterkeyhint=\"done\"";
            AppendAttribute(html, "value", control.Text);
            break;
        case types::ControlKind::Button: html += " type=\"button\""; break;
    }
    if (control.Raised) element.Class += element.Class.empty() ? "raised" : " raised";
    if (!element.Class.empty()) AppendAttribute(html, "class", element.Class);
    AppendAttribute(html, "id", control.Name);
    html += " data-handle=\"" + std::to_string(handle) + '"';
    if (control.AccessibleName) AppendAttribute(html, "aria-label", *control.AccessibleName);
    if (control.AccessibleDescription) AppendAttribute(html, "aria-describedby", control.Name + "-description");

    std::string style;
    if (!control.Font.empty()) style += "font:" + control.Font + ';';
    if (!control.Color.empty()) style += "background:" + control.Color + ';';
    if (!control.TextColor.empty()) style += "color:" + control.TextColor + ';';
    const types::TRect& box = control.Bounds;
    style += "left:" + Px(box.Left) + ";top:" + Px(box.Top);
    if (!types::RowOf(control.Kind).SizesToText) style += ";width:" + Px(box.Width) + ";height:" + Px(box.Height);
    AppendAttribute(html, "style", style);
    html += '>';

    switch (control.Kind) {
        case types::ControlKind::Label:
        case types::ControlKind::Button: html += EscapeHtml(control.Text) + "</" + tag + '>'; break;
        case types::ControlKind::Edit: break;
        // Asked for once the window has painted (shell/loader.js): Chromium reads a drawing as a
        // document of its own on the page's thread, which held a slow phone's first paint up.
        case types::ControlKind::Image:
            html += "<img alt=\"\"";
            if (!control.Picture.empty()) AppendAttribute(html, "data-src", control.Picture);
            html += "></div>";
            break;
    }
}

}  // namespace gui::web
