// Forms whose description is missing or does not fit their class.
#include <gtest/gtest.h>

#include <exception>

#include "description/form_description.h"
#include "gui/application.h"
#include "qt_test_support.h"

namespace {

// Checks what creating a form does when its description is absent or does not fit the class. Each
// form class differs mainly in the name that ClassName returns, and a mismatch comes out of
// TForm::Create as an exception whose whole message is compared. Whether an absent description is
// an error hangs on the global gui::RequireDerivedFormResource, which the RequiredDescription
// fixture switches on for a test and off again after it.
class TForm2 : public gui::TForm {
public:
    using TForm::TForm;
    std::string_view ClassName() const override { return "TForm2"; }
};

// A form whose description does not fit its class: each is embedded under its class name.
class TButtonForm : public gui::TForm {
public:
    using TForm::TForm;
    gui::TButton* Button1 = nullptr;
    void Button1Click(gui::TObject*) {}

protected:
    // The two derived forms below inherit these names, so both offer a TButton called Button1 and
    // a handler called Button1Click. A description that asks for "Button1Clik" therefore finds
    // nothing to bind to.
    void Publish(gui::TPublisher& publisher) override {
        publisher.Field("Button1", Button1);
        publisher.Handler("Button1Click", this, &TButtonForm::Button1Click);
    }
};

class TUnknownHandlerForm : public TButtonForm {
public:
    using TButtonForm::TButtonForm;
    std::string_view ClassName() const override { return "TUnknownHandlerForm"; }
};

class TWrongKindForm : public TButtonForm {
public:
    using TButtonForm::TButtonForm;
    std::string_view ClassName() const override { return "TWrongKindForm"; }
};

class TOtherClassForm : public gui::TForm {
public:
    using TForm::TForm;
    std::string_view ClassName() const override { return "TOtherClassForm"; }
};

constexpr const char* NotFound =
    "Form resource TForm2 not found. For resourceless forms CreateNew constructor must be used. See the global "
    "variable RequireDerivedFormResource.";

class RequiredDescription : public testing::Test {
protected:
    void SetUp() override { gui::RequireDerivedFormResource = true; }
    // GoogleTest runs this after a failed assertion too, so the flag does not leak into tests that
    // expect it off.
    void TearDown() override { gui::RequireDerivedFormResource = false; }
};

TEST_F(RequiredDescription, MissingOneIsAnError) {
    try {
        gui::TForm::Create<TForm2>();
        FAIL() << "created a form without a description";
    } catch (const rtl::EResNotFound& error) {
        EXPECT_EQ(error.Message(), NotFound);
    }
}

// What the program finds before it sets anything: read as the tests' process starts.
const bool RequiredAtStart = gui::RequireDerivedFormResource;

TEST(OptionalDescription, IsWhatAProgramFindsUnlessItAsksForOne) { EXPECT_FALSE(RequiredAtStart); }

TEST(OptionalDescription, MissingOneGivesAnEmptyForm) {
    // Stops here if the flag is still on, since creation would then fail for a reason this test is
    // not about.
    ASSERT_FALSE(gui::RequireDerivedFormResource);
    EXPECT_NO_THROW(gui::TForm::Create<TForm2>());
}

TEST_F(RequiredDescription, EscapingStartUpIsShownAndEndsTheProcessWithAFailure) {
    // The body runs in a child process. The answerer has to exist before CreateForm, because a
    // modal box blocks until something clicks it. The expected output is a regular expression, so
    // the full stops in NotFound match any character.
    EXPECT_EXIT(
        {
            MessageBoxAnswerer answer(QMessageBox::Ok);
            answer.TellOnStandardError();
            TForm2* form = nullptr;
            try {
                gui::Application.CreateForm(form);
            } catch (...) {
                // A plain abort would end the child by a signal, which ExitedWithCode(1) does not
                // accept.
                std::terminate();  // as when the error leaves main()
            }
        },
        testing::ExitedWithCode(1), std::string("window_tests: ") + NotFound + ".*the box said: " + NotFound);
}

// Gives the binding error's message, or "(created)" when nothing was thrown, so a form that binds
// by mistake shows up as a text mismatch. Other exceptions pass through and fail the test.
std::string BindingError(auto create) {
    try {
        create();
    } catch (const description::EDescriptionError& error) {
        return error.Message();
    }
    return "(created)";
}

TEST(DescriptionBinding, NamesTheControlAndPropertyThatDoNotFit) {
    EXPECT_EQ(BindingError([] { gui::TForm::Create<TUnknownHandlerForm>(); }),
              "TUnknownHandlerForm window description, line 10: Button1.OnClick: TUnknownHandlerForm has no handler "
              "\"Button1Clik\"");
    EXPECT_EQ(BindingError([] { gui::TForm::Create<TWrongKindForm>(); }),
              "TWrongKindForm window description: TWrongKindForm.Button1: TWrongKindForm expects a TButton");
    EXPECT_EQ(BindingError([] { gui::TForm::Create<TOtherClassForm>(); }),
              "TOtherClassForm window description: form.Class: describes TForm1, not TOtherClassForm");
}

}  // namespace
