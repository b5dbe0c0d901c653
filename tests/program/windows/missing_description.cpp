// A program whose form class has no window description while descriptions are required:
// it must report the missing resource in a message box and on stderr, and end with exit code 1.
#include "gui/application.h"

class TForm2 : public gui::TForm {
public:
    using TForm::TForm;
    std::string_view ClassName() const override { return "TForm2"; }
};

TForm2* Form2 = nullptr;

int main() {
    gui::RequireDerivedFormResource = true;
    gui::Application.Initialize();
    gui::Application.CreateForm<TForm2>(Form2);
    gui::Application.Run();
    return 0;
}
