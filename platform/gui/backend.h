// The one interface between the layer and a window system. A backend implements it and
// knows nothing of forms, descriptions or the program; the layer knows nothing of the toolkit.
//
// What a backend may do its own way (Qt for Linux, Win32, the page in a browser):
// - A label's room for italic ink past its text's advance (NativeControl::SetBounds): Qt and Win32
//   widen the label by it; the page needs nothing, as an element's text is drawn past its box.
// - The text on a control of a system colour (a button on Highlight): Qt and Win32 keep the
//   toolkit's own text colour; the page gives it the theme's matching one (HighlightText).
// - Resources it looks for beside the program's own: Qt the icon as MAINICON-<size>.png and the
//   desktop entry DESKTOPENTRY; Win32 the icon MAINICON and every embedded font; the page none, as
//   its icons and face are files of the page. The page's pictures are its files too: it shows an
//   image by its picture's name, and its program carries no picture's bytes.
// - The scale: every figure here is pixels at 96 DPI. Qt and the page scale them as the toolkit
//   does, and measure texts in those pixels; Win32 scales them to each window's DPI itself, a label
//   with a text takes its text's extent at that DPI, and a window moved to another DPI asks the
//   layer to measure anew (WindowSettings::OnRemeasure). Above a scale of 1 a picture is made from
//   its rendering at twice the size.
// - Announce: Qt 6.8 an announcement event, older Qt a notification that shows, Win32 a live
//   region, the page a status region.
// - Halt on the page ends the program's run, not the page, which then says so.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "rtl/sysutils.h"
#include "types/control_kind.h"
#include "types/graphics.h"

namespace gui::backend {

struct ControlSettings {
    types::ControlKind Kind = types::ControlKind::Label;
    std::string Name;
    types::TRect Bounds;
    std::string Text;
    std::optional<types::TFont> Font;
    std::optional<types::TColor> Color;
    std::string PictureName;                 // an image's picture, as the description names it
    std::span<const unsigned char> Picture;  // its JPEG bytes; none where the page serves the picture
    // The same drawing rendered at twice the size, for a screen of a higher pixel density; none
    // where the program carries none.
    std::span<const unsigned char> PictureAtDoubleSize;
    // What assistive tools call the control; none: the toolkit's own choice (a button's or label's text).
    std::optional<std::string> AccessibleName;
    // What assistive tools read after the name, as the control's context; none: nothing.
    std::optional<std::string> AccessibleDescription;
    // The colour of its text; none: the toolkit's, which follows the desktop's theme.
    std::optional<types::TRgb> TextColor;
};

// Called by the backend for user actions. The layer guarantees it never throws.
using EventCallback = std::function<void()>;

struct WindowSettings {
    std::string Caption;
    types::TRect ClientBounds;  // position of the client area on screen and its size
    std::optional<types::TColor> Color;
    // Called once the window has moved to a screen where texts measure anew (another DPI), its
    // controls placed there: the layer sizes its labels to their texts again.
    EventCallback OnRemeasure;
};

class NativeControl {
public:
    virtual ~NativeControl() = default;
    // Places the control at `bounds`, and a label with room for the ink its text draws past the
    // text's advance (an italic last letter leaning out, the caron of "ť" in "mať"), so that none
    // is cut off: the label's width is its text's advance, the ink may be wider.
    virtual void SetBounds(const types::TRect& bounds) = 0;
    // Shows `text`; it neither moves nor sizes the control (the layer places a label after it).
    virtual void SetText(const std::string& text) = 0;
    // The text shown: an input box's as the user typed it.
    virtual std::string Text() const = 0;
    // Size of `text` drawn in this control's font.
    virtual types::TSize TextExtent(const std::string& text) const = 0;
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    virtual std::unique_ptr<NativeControl> CreateControl(const ControlSettings& settings, EventCallback onClick) = 0;
    // Called once all controls exist: `focusOrder` lists the focusable ones in tab order.
    virtual void FinishCreation(std::span<NativeControl* const> focusOrder) = 0;
    // Has screen readers say `text` once, now, without moving the focus; each call is said anew.
    virtual void Announce(const std::string& text) = 0;
};

enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok, Cancel };

class Backend {
public:
    virtual ~Backend() = default;
    // The number format of the user's locale.
    virtual rtl::TFormatSettings UserFormatSettings() = 0;
    virtual std::string ExecutablePath() = 0;
    // Starts the window system and loads the application icon.
    virtual void Initialize() = 0;
    virtual bool Initialized() const = 0;
    virtual std::unique_ptr<NativeWindow> CreateWindow(const WindowSettings& settings) = 0;
    // Shows `mainWindow` and dispatches events until it is closed.
    virtual void Run(NativeWindow& mainWindow) = 0;
    // Closes the window system once no window is left; it must not wait for the exit handlers.
    virtual void Finalize() = 0;
    // A modal box with the error icon.
    virtual MessageResult ShowError(const std::string& text, const std::string& caption, MessageButtons buttons) = 0;
    // Ends the process at once.
    [[noreturn]] virtual void Halt(int exitCode) = 0;
};

// The backend linked into this executable.
Backend& TheBackend();

}  // namespace gui::backend
