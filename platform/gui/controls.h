// The controls a form is built of. Each wraps one native control of the backend.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/backend.h"

namespace gui {

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TControl : public TObject {
public:
    TControl(backend::NativeWindow& window, const backend::ControlSettings& settings,
             backend::EventCallback onClick = {});

    const std::string& Name() const { return name_; }
    const types::TRect& BoundsRect() const { return bounds_; }
    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }
    // Moves and sizes the control, if `bounds` differ from where it is.
    void SetBounds(const types::TRect& bounds);

protected:
    friend class TForm;
    backend::NativeControl& Native() const { return *native_; }
    // Places the control at `bounds` through the backend even where they are unchanged.
    void Place(const types::TRect& bounds);
    virtual void BoundsChanged() {}

private:
    std::string name_;
    types::TRect bounds_;
    std::unique_ptr<backend::NativeControl> native_;
};

// Static text: transparent, one line, sized to its text with its left and top kept.
class TLabel : public TControl {
public:
    static constexpr types::ControlKind Kind = types::ControlKind::Label;
    TLabel(backend::NativeWindow& window, const backend::ControlSettings& settings);

    // The pair of SetCaption: the text last given, kept by the layer (a label's text changes only
    // through it), which is what the form's announcements read.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // Keeps this label at its place while `anchor` ends left of it; once `anchor` grows
    // into it, this label moves right to stay one space's width after `anchor`.
    void KeepRightOf(TLabel& anchor);

    // Sizes the label to its caption as the backend measures it now, and places it after its
    // anchor anew, for a window whose texts measure otherwise than when they were placed.
    void Measure();

    // Runs after each SetCaption, once the label has its new size.
    std::function<void()> OnCaptionSet;

private:
    // The bounds that fit `caption`: its extent from the label's left and top. An empty label
    // keeps the size it was designed with.
    types::TRect BoundsFor(const std::string& caption) const;
    void BoundsChanged() override;
    void FollowAnchor(const TLabel& anchor);

    std::string caption_;
    std::vector<TLabel*> followers_;
    TLabel* anchor_ = nullptr;
    int designLeft_ = 0;
    int gapToAnchor_ = 0;  // one space in the anchor's font
};

class TEdit : public TControl {
public:
    static constexpr types::ControlKind Kind = types::ControlKind::Edit;
    using TControl::TControl;
    std::string Text() const { return Native().Text(); }
    void SetText(const std::string& text) { Native().SetText(text); }
};

class TButton : public TControl {
public:
    static constexpr types::ControlKind Kind = types::ControlKind::Button;
    TButton(backend::NativeWindow& window, const backend::ControlSettings& settings);

    TNotifyEvent OnClick;

    // What a click does; errors escaping OnClick are reported by the guard (gui/error_report.h).
    void Click();
};

// A JPEG drawn at its natural size from the top-left corner, clipped to the box.
class TImage : public TControl {
public:
    static constexpr types::ControlKind Kind = types::ControlKind::Image;
    using TControl::TControl;
};

}  // namespace gui
