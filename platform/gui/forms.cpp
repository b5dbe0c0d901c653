#include "gui/forms.h"

#include <algorithm>
#include <limits>

#include "description/form_description.h"
#include "gui/contrast.h"
#include "rtl/format.h"
#include "rtl/resources.h"

namespace gui {

bool RequireDerivedFormResource = false;

namespace {

using description::ControlDescription;
using description::ControlKind;
using description::EDescriptionError;

backend::ControlKind NativeKind(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return backend::ControlKind::Label;
        case ControlKind::Edit: return backend::ControlKind::Edit;
        case ControlKind::Button: return backend::ControlKind::Button;
        case ControlKind::Image: return backend::ControlKind::Image;
    }
    return backend::ControlKind::Label;
}

// An input box's accessible name: the texts of the labels it stands between, as one question.
std::optional<std::string> AccessibleName(const description::FormDescription& form, const ControlDescription& control) {
    if (control.LabelledBy.empty()) return std::nullopt;
    std::string name;
    for (const std::string& label : control.LabelledBy) {
        const auto it = std::find_if(form.Controls.begin(), form.Controls.end(), [&](const auto& c) { return c.Name == label; });
        if (!name.empty()) name += " \u2026 ";
        name += it->Text;
    }
    return name;
}

// A label is drawn straight on the form. On a fixed colour its text needs a fixed colour as well,
// or a dark theme's light text would vanish into it; on the theme's colour it follows the theme.
std::optional<TRgb> TextColorOn(const std::optional<TColor>& formColor) {
    const TRgb* fixed = formColor ? std::get_if<TRgb>(&*formColor) : nullptr;
    if (fixed == nullptr) return std::nullopt;
    return ReadableTextColor(*fixed);
}

}  // namespace

TForm::~TForm() = default;

void TForm::Publish(TPublisher&) {}

void TForm::Load() {
    backend::Backend& system = backend::TheBackend();
    if (!system.Initialized()) throw rtl::Exception("Application.Initialize must run before a form is created");

    const std::string className(ClassName());
    const auto resource = rtl::FindResource(className);
    if (!resource) {
        if (RequireDerivedFormResource) throw rtl::EResNotFound(rtl::Format(SFormResourceNotFound, {className}));
        native_ = system.CreateWindow({});
        native_->FinishCreation({});
        return;
    }

    const std::string source = className + " window description";
    const std::string_view text(reinterpret_cast<const char*>(resource->data()), resource->size());
    const description::FormDescription form = description::ReadFormDescription(text, source);
    auto fail = [&](const ControlDescription& control, std::string_view property, std::string_view what) {
        throw EDescriptionError(description::DescriptionErrorText(source, control.Line, control.Name + "." + std::string(property), what));
    };
    if (form.ClassName != className)
        throw EDescriptionError(rtl::Format("%s: form.Class: describes %s, not %s", {source, form.ClassName, className}));

    name_ = form.Name;
    native_ = system.CreateWindow({form.Caption, form.ClientBounds, form.Color});

    TPublisher published;
    Publish(published);

    for (const ControlDescription& control : form.Controls) {
        backend::ControlSettings settings{NativeKind(control.Kind), control.Name, control.Bounds, control.Text,
                                          control.Font, control.Color, {}, AccessibleName(form, control), {}};
        if (control.Kind == ControlKind::Label) settings.TextColor = TextColorOn(form.Color);
        if (!control.Picture.empty()) {
            const auto picture = rtl::FindResource(control.Picture);
            if (!picture) fail(control, "Picture", rtl::Format("no embedded picture \"%s\"", {control.Picture}));
            settings.Picture = *picture;
        }
        std::unique_ptr<TControl> created;
        switch (control.Kind) {
            case ControlKind::Label: created = std::make_unique<TLabel>(*native_, settings); break;
            case ControlKind::Edit: created = std::make_unique<TEdit>(*native_, settings); break;
            case ControlKind::Button: created = std::make_unique<TButton>(*native_, settings); break;
            case ControlKind::Image: created = std::make_unique<TImage>(*native_, settings); break;
        }
        if (!control.OnClick.empty()) {
            const auto handler = std::find_if(published.handlers_.begin(), published.handlers_.end(),
                                              [&](const auto& h) { return h.Name == control.OnClick; });
            if (handler == published.handlers_.end())
                fail(control, "OnClick", rtl::Format("%s has no handler \"%s\"", {className, control.OnClick}));
            static_cast<TButton&>(*created).OnClick = handler->Call;
        }
        controls_.push_back(std::move(created));
    }

    auto find = [&](std::string_view name) -> TControl* {
        const auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c->Name() == name; });
        return it == controls_.end() ? nullptr : it->get();
    };
    for (std::size_t i = 0; i < form.Controls.size(); ++i)
        if (!form.Controls[i].KeepRightOf.empty())
            static_cast<TLabel&>(*controls_[i]).KeepRightOf(static_cast<TLabel&>(*find(form.Controls[i].KeepRightOf)));

    for (const auto& field : published.fields_) {
        TControl* control = find(field.Name);
        if (control == nullptr)
            throw EDescriptionError(rtl::Format("%s: %s.%s: the description has no control of this name",
                                                {source, className, field.Name}));
        if (!field.Assign(*control))
            throw EDescriptionError(rtl::Format("%s: %s.%s: %s expects a %s", {source, className, field.Name, className, field.Kind}));
    }

    // Tab order: input boxes and buttons by their TabOrder; those without one follow, in description order.
    std::vector<std::pair<int, backend::NativeControl*>> focusable;
    for (std::size_t i = 0; i < form.Controls.size(); ++i) {
        const ControlDescription& control = form.Controls[i];
        if (control.Kind == ControlKind::Edit || control.Kind == ControlKind::Button)
            focusable.emplace_back(control.TabOrder.value_or(std::numeric_limits<short>::max() + 1), &controls_[i]->Native());
    }
    std::stable_sort(focusable.begin(), focusable.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<backend::NativeControl*> focusOrder;
    for (const auto& [order, control] : focusable) focusOrder.push_back(control);
    native_->FinishCreation(focusOrder);
}

}  // namespace gui
