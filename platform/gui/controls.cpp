// The controls: their places, a label sized to its caption and kept apart from another, a button's click.
#include "gui/controls.h"

#include "gui/error_report.h"

namespace gui {

TControl::TControl(backend::NativeWindow& window, const backend::ControlSettings& settings,
                   backend::EventCallback onClick)
    : name_(settings.Name), bounds_(settings.Bounds), native_(window.CreateControl(settings, std::move(onClick))) {}

void TControl::SetBounds(const types::TRect& bounds) {
    if (bounds != bounds_) Place(bounds);
}

void TControl::Place(const types::TRect& bounds) {
    const bool moved = bounds != bounds_;
    bounds_ = bounds;
    native_->SetBounds(bounds);
    if (moved) BoundsChanged();
}

TLabel::TLabel(backend::NativeWindow& window, const backend::ControlSettings& settings)
    : TControl(window, settings), caption_(settings.Text), designLeft_(settings.Bounds.Left) {
    SetBounds(BoundsFor(caption_));
}

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    Native().SetText(caption);
    // Placed even at an unchanged size: the backend gives the label room for the ink of its last
    // letter, and "7,5" after "7,9" is as wide but may lean out less.
    Place(BoundsFor(caption));
    if (OnCaptionSet) OnCaptionSet();
}

types::TRect TLabel::BoundsFor(const std::string& caption) const {
    if (caption.empty()) return BoundsRect();
    const types::TSize extent = Native().TextExtent(caption);
    return {Left(), Top(), extent.Width, extent.Height};
}

void TLabel::KeepRightOf(TLabel& anchor) {
    anchor.followers_.push_back(this);
    anchor_ = &anchor;
    gapToAnchor_ = anchor.Native().TextExtent(" ").Width;
    FollowAnchor(anchor);
}

void TLabel::Measure() {
    if (anchor_ != nullptr) gapToAnchor_ = anchor_->Native().TextExtent(" ").Width;
    Place(BoundsFor(caption_));
    if (anchor_ != nullptr) FollowAnchor(*anchor_);
}

void TLabel::BoundsChanged() {
    for (TLabel* follower : followers_) follower->FollowAnchor(*this);
}

void TLabel::FollowAnchor(const TLabel& anchor) {
    const int left =
        anchor.BoundsRect().Right() <= designLeft_ ? designLeft_ : anchor.BoundsRect().Right() + gapToAnchor_;
    SetBounds({left, Top(), Width(), Height()});
}

TButton::TButton(backend::NativeWindow& window, const backend::ControlSettings& settings)
    : TControl(window, settings, [this] { Guard([this] { Click(); }); }) {}

void TButton::Click() {
    if (OnClick) OnClick(this);
}

}  // namespace gui
