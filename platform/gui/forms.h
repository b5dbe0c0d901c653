// The form: a window built from its stored description, holding the controls it names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/controls.h"

namespace description {
struct FormDescription;
}

namespace gui {

// While true, every form class needs a stored description; creating one without fails.
extern bool RequireDerivedFormResource;

inline constexpr std::string_view SFormResourceNotFound =
    "Form resource %s not found. For resourceless forms CreateNew constructor must be used. See the global "
    "variable RequireDerivedFormResource.";

class TForm;

// What a form class lets its description refer to: its control fields and its handlers.
class TPublisher {
public:
    template <typename Control>
    void Field(std::string_view name, Control*& field) {
        fields_.push_back({std::string(name), types::ClassNameOf(Control::Kind), [&field](TControl& control) {
                               auto* typed = dynamic_cast<Control*>(&control);
                               if (typed != nullptr) field = typed;
                               return typed != nullptr;
                           }});
    }

    template <typename Form>
    void Handler(std::string_view name, Form* form, void (Form::*method)(TObject* Sender)) {
        handlers_.push_back({std::string(name), [form, method](TObject* sender) { (form->*method)(sender); }});
    }

private:
    friend class TForm;
    struct PublishedField {
        std::string Name;
        std::string_view Kind;
        std::function<bool(TControl&)> Assign;
    };
    struct PublishedHandler {
        std::string Name;
        TNotifyEvent Call;
    };
    std::vector<PublishedField> fields_;
    std::vector<PublishedHandler> handlers_;
};

class TForm : public TObject {
protected:
    // Only TForm::Create makes forms, so that no form exists without its description applied.
    class CreationKey {
        friend class TForm;
        CreationKey() = default;
    };

public:
    explicit TForm(CreationKey) {}
    ~TForm() override;

    template <typename Form>
    static std::unique_ptr<Form> Create() {
        std::unique_ptr<Form> form = std::make_unique<Form>(CreationKey{});
        form->Load();
        return form;
    }

    virtual std::string_view ClassName() const { return "TForm"; }
    backend::NativeWindow& Native() const { return *native_; }

protected:
    virtual void Publish(TPublisher& publisher);

private:
    // Creates the window and its controls from the description stored under the class's name.
    void Load();
    void CreateControls(const description::FormDescription& form, const TPublisher& published);
    // Links each label to the one it must stay right of.
    void KeepLabelsApart(const description::FormDescription& form);
    void AnnounceCaptions(const description::FormDescription& form);
    // Points the form class's control fields at the controls of their names.
    void AssignFields(const TPublisher& published);
    std::vector<backend::NativeControl*> FocusOrder(const description::FormDescription& form) const;
    // Sizes every label to its text again, where texts measure anew.
    void MeasureLabels();
    TControl* FindControl(std::string_view name) const;
    TLabel& LabelAt(std::size_t index) const;

    std::unique_ptr<backend::NativeWindow> native_;
    // In the description's order, one for each control it describes: the description's indices
    // (its references, its tab order) point into this list too.
    std::vector<std::unique_ptr<TControl>> controls_;
};

}  // namespace gui
