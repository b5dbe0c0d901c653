#include "gui/controls.h"

#include "gui/application.h"

namespace gui {

TControl::TControl(backend::NativeWindow& window, const backend::ControlSettings& settings,
                   backend::EventCallback onClick)
    : name_(settings.Name), bounds_(settings.Bounds), native_(window.CreateControl(settings, std::move(onClick))) {}

void TControl::SetBounds(const types::TRect& bounds) {
    if (bounds == bounds_) return;
    bounds_ = bounds;
    native_->SetBounds(bounds);
    BoundsChanged();
}

TLabel::TLabel(backend::NativeWindow& window, const backend::ControlSettings& settings)
    : TControl(window, settings), designLeft_(settings.Bounds.Left) {
    AutoSize();
}

void TLabel::SetCaption(const std::string& caption) {
    Native().SetText(caption);
    AutoSize();
    if (OnCaptionSet) OnCaptionSet();
}

void TLabel::AutoSize() {
    const std::string text = Native().Text();
    // An empty label keeps the size it was designed with.
    if (text.empty()) return;
    const types::TSize extent = Native().TextExtent(text);
    SetBounds({Left(), Top(), extent.Width, extent.Height});
}

void TLabel::KeepRightOf(TLabel& anchor) {
    anchor.followers_.push_back(this);
    FollowAnchor(anchor);
}

void TLabel::BoundsChanged() {
    for (TLabel* follower : followers_) follower->FollowAnchor(*this);
}

void TLabel::FollowAnchor(const TLabel& anchor) {
    const int left = anchor.BoundsRect().Right() <= designLeft_
                         ? designLeft_
                         : anchor.BoundsRect().Right() + anchor.Native().TextExtent(" ").Width;
    SetBounds({left, Top(), Width(), Height()});
}

TButton::TButton(backend::NativeWindow& window, const backend::ControlSettings& settings)
    : TControl(window, settings, [this] { Application.Guard([this] { Click(); }); }) {}

void TButton::Click() {
    if (OnClick) OnClick(this);
}

}  // namespace gui
