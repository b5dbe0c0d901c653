// A form as the page's HTML. The backend shows the window by handing the page this markup, and the
// build writes the same markup into the page itself, so that the window is on screen before the
// program has started (the program's own window then takes its place).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/backend.h"

namespace gui::web {

class WindowMarkup {
public:
    explicit WindowMarkup(const backend::WindowSettings& settings);

    // Adds a control and returns its handle, which the markup gives its element: 1, 2, …
    int AddControl(const backend::ControlSettings& settings);
    void SetBounds(int handle, const types::TRect& bounds);
    void SetText(int handle, const std::string& text);
    const std::string& Text(int handle) const;
    // The CSS font of the control; empty where it has none of its own.
    const std::string& Font(int handle) const;

    // Puts the input boxes and buttons in `handles`' order, which is also the order Tab visits
    // them in, into the places they take among the elements, and lays them over the rest.
    void SetFocusOrder(std::span<const int> handles);

    const std::string& Caption() const { return caption_; }
    // The window as HTML. Labels are placed but not sized: their size comes from measuring their
    // text, which only the page can do, so the markup stays the same wherever it is written.
    std::string Html() const;
    // The id of the window's status region, where announcements are written (kuchtiklo_announce).
    static constexpr std::string_view AnnouncementId = "announcement";
    // The labels' handles and bounds, for the page to size them once the window is shown.
    std::vector<std::pair<int, types::TRect>> LabelBounds() const;

private:
    struct Control {
        types::ControlKind Kind;
        std::string Name;
        std::string Text;
        std::string Font;
        std::string Color;
        std::string TextColor;
        std::string Picture;  // the page's file that shows it, for an image
        std::optional<std::string> AccessibleName;
        std::optional<std::string> AccessibleDescription;
        types::TRect Bounds;
        bool Raised = false;
    };
    Control& At(int handle);
    const Control& At(int handle) const;
    void WriteControl(std::string& html, int handle) const;

    std::string caption_;
    int width_;
    int height_;
    std::string color_;
    std::vector<Control> controls_;
    std::vector<int> order_;  // handles in the order of their elements
};

// `text` as HTML text or a quoted attribute value: the characters that would end or change either escaped.
std::string EscapeHtml(std::string_view text);

// The page's file that shows the picture of this name: the drawing a JPEG is rendered from
// ("meat.jpg" from "meat.svg"), sharp on a phone, whose column stretches a picture over several
// device pixels each, and smaller after compression. The page's build serves it under this name.
std::string PageFileOfPicture(std::string_view picture);

}  // namespace gui::web
