// The rules that walk a form's controls reach its first one, and keep equals in described order.
#include <gtest/gtest.h>

#include "qt_test_support.h"

namespace {

class TFirstControlForm : public gui::TForm {
public:
    using TForm::TForm;
    std::string_view ClassName() const override { return "TFirstControlForm"; }
    gui::TLabel* Unit = nullptr;
    gui::TLabel* Amount = nullptr;

protected:
    void Publish(gui::TPublisher& publisher) override {
        publisher.Field("Unit", Unit);
        publisher.Field("Amount", Amount);
    }
};

TEST(FirstControl, KeepsRightOfItsAnchorAndAnnounces) {
    const auto form = gui::TForm::Create<TFirstControlForm>();
    AnnouncementListener listener(WindowOf(*form));
    form->Amount->SetCaption(std::string(40, '8'));  // far wider than the 100 pixels before the unit
    EXPECT_GT(form->Unit->Left(), form->Amount->BoundsRect().Right());
    form->Unit->SetCaption("KG");
    ASSERT_FALSE(listener.Said().isEmpty());
    EXPECT_EQ(listener.Said().last(), QString::fromStdString(std::string(40, '8') + " KG"));
}

class TFirstFocusForm : public gui::TForm {
public:
    using TForm::TForm;
    std::string_view ClassName() const override { return "TFirstFocusForm"; }
};

// The names of the focusable controls in Tab's order, from `first`.
QStringList TabOrder(const gui::TForm& form, const char* first, int count) {
    QWidget& window = WindowOf(form);
    window.show();
    QStringList order;
    QWidget* widget = window.findChild<QWidget*>(first);
    while (widget != nullptr && order.size() < count) {
        order.append(widget->objectName());
        do widget = widget->nextInFocusChain();
        while (widget != nullptr && widget->focusPolicy() == Qt::NoFocus);
    }
    return order;
}

// By TabOrder; those without one after the highest, in the order they are described.
TEST(FirstControl, TabOrderPutsControlsWithoutOneLastInDescribedOrder) {
    EXPECT_EQ(TabOrder(*gui::TForm::Create<TFirstControlForm>(), "First", 4),
              (QStringList{"First", "Highest", "Untabbed1", "Untabbed2"}));
    EXPECT_EQ(TabOrder(*gui::TForm::Create<TFirstFocusForm>(), "Button", 3), (QStringList{"Button", "Box", "Other"}));
}

}  // namespace
