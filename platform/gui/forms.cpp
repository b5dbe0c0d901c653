// A form built from its stored description: the description found and checked, then the window, its
// controls, the links between them, the form class's fields and the tab order.
#include "gui/forms.h"

#include <algorithm>
#include <limits>
#include <span>

#include "description/stored_description.h"
#include "gui/contrast.h"
#include "gui/error_report.h"
#include "rtl/format.h"
#include "rtl/resources.h"

namespace gui {

bool RequireDerivedFormResource = false;

namespace {

using description::ControlDescription;
using description::EDescriptionError;
using description::FormDescription;
using types::ControlKind;

using description::StoredDescriptionName;

[[noreturn]] void Fail(std::string_view className, const ControlDescription& control, std::string_view property,
                       std::string_view what) {
    throw EDescriptionError(description::DescriptionErrorText(StoredDescriptionName(className), control.Line,
                                                              control.Name + "." + std::string(property), what));
}

void CheckDescribes(const FormDescription& form, std::string_view className) {
    if (form.ClassName != className)
        throw EDescriptionError(rtl::Format("%s: form.Class: describes %s, not %s",
                                            {StoredDescriptionName(className), form.ClassName, className}));
}

// A label is drawn straight on the form. On a fixed colour its text needs a fixed colour as well,
// or a dark theme's light text would vanish into it; on the theme's colour it follows the theme.
std::optional<types::TRgb> TextColorOn(const std::optional<types::TColor>& formColor) {
    const types::TRgb* fixed = formColor ? std::get_if<types::TRgb>(&*formColor) : nullptr;
    if (fixed == nullptr) return std::nullopt;
    return ReadableTextColor(*fixed);
}

// The embedded JPEG a control names, if it names one.
std::span<const unsigned char> PictureOf(const ControlDescription& control, std::string_view className) {
    if (control.Picture.empty()) return {};
    const auto picture = rtl::FindResource(control.Picture);
    if (!picture) Fail(className, control, "Picture", rtl::Format("no embedded picture \"%s\"", {control.Picture}));
    return *picture;
}

// Its rendering at twice the size, which the program carries beside it under the name with "@2x"
// (meat@2x.jpg beside meat.jpg), if it carries one.
std::span<const unsigned char> DoubleSizeOf(const ControlDescription& control) {
    const std::size_t dot = control.Picture.rfind('.');
    if (control.Picture.empty() || dot == std::string::npos) return {};
    const auto picture = rtl::FindResource(control.Picture.substr(0, dot) + "@2x" + control.Picture.substr(dot));
    return picture ? *picture : std::span<const unsigned char>{};
}

backend::ControlSettings SettingsOf(const FormDescription& form, const ControlDescription& control,
                                    std::string_view className) {
    return {
        .Kind = control.Kind,
        .Name = control.Name,
        .Bounds = control.Bounds,
        .Text = control.Text,
        .Font = control.Font,
        .Color = control.Color,
        .PictureName = control.Picture,
        .Picture = PictureOf(control, className),
        .PictureAtDoubleSize = DoubleSizeOf(control),
        .AccessibleName = control.AccessibleName,
        .AccessibleDescription = control.AccessibleDescription,
        .TextColor = types::RowOf(control.Kind).OnFormColor ? TextColorOn(form.Color) : std::nullopt,
    };
}

std::unique_ptr<TControl> MakeControl(backend::NativeWindow& window, const backend::ControlSettings& settings) {
    switch (settings.Kind) {
        case ControlKind::Label: return std::make_unique<TLabel>(window, settings);
        case ControlKind::Edit: return std::make_unique<TEdit>(window, settings);
        case ControlKind::Button: return std::make_unique<TButton>(window, settings);
        case ControlKind::Image: return std::make_unique<TImage>(window, settings);
    }
    return nullptr;
}

}  // namespace

TForm::~TForm() = default;

void TForm::Publish(TPublisher&) {}

void TForm::Load() {
    backend::Backend& system = backend::TheBackend();
    if (!system.Initialized()) throw rtl::Exception("Application.Initialize must run before a form is created");

    const std::string className(ClassName());
    const std::optional<FormDescription> form = description::FindStoredDescription(className);
    if (!form) {
        if (RequireDerivedFormResource) throw rtl::EResNotFound(rtl::Format(SFormResourceNotFound, {className}));
        native_ = system.CreateWindow({});
        native_->FinishCreation({});
        return;
    }
    CheckDescribes(*form, className);
    native_ = system.CreateWindow(
        {.Caption = form->Caption, .ClientBounds = form->ClientBounds, .Color = form->Color, .OnRemeasure = [this] {
             Guard([this] { MeasureLabels(); });
         }});

    TPublisher published;
    Publish(published);
    CreateControls(*form, published);
    KeepLabelsApart(*form);
    AnnounceCaptions(*form);
    AssignFields(published);
    native_->FinishCreation(FocusOrder(*form));
}

void TForm::CreateControls(const FormDescription& form, const TPublisher& published) {
    for (const ControlDescription& control : form.Controls) {
        std::unique_ptr<TControl> created = MakeControl(*native_, SettingsOf(form, control, ClassName()));
        if (!control.OnClick.empty()) {
            const auto handler = std::find_if(published.handlers_.begin(), published.handlers_.end(),
                                              [&](const auto& h) { return h.Name == control.OnClick; });
            if (handler == published.handlers_.end())
                Fail(ClassName(), control, "OnClick",
                     rtl::Format("%s has no handler \"%s\"", {ClassName(), control.OnClick}));
            // The reader lets OnClick only on a button.
            static_cast<TButton&>(*created).OnClick = handler->Call;
        }
        controls_.push_back(std::move(created));
    }
}

void TForm::MeasureLabels() {
    for (const auto& control : controls_)
        if (auto* label = dynamic_cast<TLabel*>(control.get())) label->Measure();
}

TControl* TForm::FindControl(std::string_view name) const {
    const auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c->Name() == name; });
    return it == controls_.end() ? nullptr : it->get();
}

// The reader points these references at labels only, by their index in the description.
TLabel& TForm::LabelAt(std::size_t index) const { return static_cast<TLabel&>(*controls_[index]); }

void TForm::KeepLabelsApart(const FormDescription& form) {
    for (std::size_t i = 0; i < form.Controls.size(); ++i)
        if (const auto anchor = form.Controls[i].KeepRightOf) LabelAt(i).KeepRightOf(LabelAt(*anchor));
}

// A label that announces: each caption set on it is said as the sentence its listed labels make
// now ("Mäso bude mať 7,5 KG"), so that a result makes sense heard alone.
void TForm::AnnounceCaptions(const FormDescription& form) {
    for (std::size_t i = 0; i < form.Controls.size(); ++i) {
        if (form.Controls[i].Announce.empty()) continue;
        std::vector<const TLabel*> sentence;
        for (const std::size_t label : form.Controls[i].Announce) sentence.push_back(&LabelAt(label));
        LabelAt(i).OnCaptionSet = [this, sentence] {
            std::string text;
            for (const TLabel* label : sentence) {
                const std::string& caption = label->Caption();
                if (caption.empty()) continue;
                if (!text.empty()) text += ' ';
                text += caption;
            }
            native_->Announce(text);
        };
    }
}

void TForm::AssignFields(const TPublisher& published) {
    for (const auto& field : published.fields_) {
        TControl* control = FindControl(field.Name);
        if (control == nullptr)
            throw EDescriptionError(rtl::Format("%s: %s.%s: the description has no control of this name",
                                                {StoredDescriptionName(ClassName()), ClassName(), field.Name}));
        if (!field.Assign(*control))
            throw EDescriptionError(
                rtl::Format("%s: %s.%s: %s expects a %s",
                            {StoredDescriptionName(ClassName()), ClassName(), field.Name, ClassName(), field.Kind}));
    }
}

// Input boxes and buttons by their TabOrder; those without one follow, in description order.
std::vector<backend::NativeControl*> TForm::FocusOrder(const FormDescription& form) const {
    std::vector<std::pair<int, backend::NativeControl*>> focusable;
    for (std::size_t i = 0; i < form.Controls.size(); ++i) {
        const ControlDescription& control = form.Controls[i];
        if (types::RowOf(control.Kind).TakesFocus())
            focusable.emplace_back(control.TabOrder.value_or(std::numeric_limits<short>::max() + 1),
                                   &controls_[i]->Native());
    }
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<backend::NativeControl*> order;
    for (const auto& [tabOrder, control] : focusable) order.push_back(control);
    return order;
}

}  // namespace gui
