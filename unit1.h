// The main window. Its look is in unit1.toml; this class holds its controls and handlers.
#pragma once

#include "gui/forms.h"

class TForm1 : public gui::TForm {
public:
    using TForm::TForm;
    std::string_view ClassName() const override { return "TForm1"; }

    gui::TButton* Button1 = nullptr;
    gui::TEdit* Edit2 = nullptr;
    gui::TImage* Image1 = nullptr;
    gui::TLabel* Label1 = nullptr;
    gui::TLabel* Label2 = nullptr;
    gui::TLabel* Label3 = nullptr;
    gui::TLabel* Label4 = nullptr;
    gui::TLabel* Label5 = nullptr;
    gui::TLabel* Label6 = nullptr;
    gui::TLabel* Label7 = nullptr;

    // Shows the cooked mass of the raw mass typed into Edit2.
    void Button1Click(gui::TObject* Sender);

protected:
    void Publish(gui::TPublisher& publisher) override;
};

extern TForm1* Form1;
