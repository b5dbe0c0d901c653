// The main window's handlers: the cooked mass of what was typed, or the error for it.
#include "unit1.h"

#include "rtl/sysutils.h"

TForm1* Form1 = nullptr;

void TForm1::Publish(gui::TPublisher& publisher) {
    publisher.Field("Button1", Button1);
    publisher.Field("Edit2", Edit2);
    publisher.Field("Image1", Image1);
    publisher.Field("Label1", Label1);
    publisher.Field("Label2", Label2);
    publisher.Field("Label3", Label3);
    publisher.Field("Label4", Label4);
    publisher.Field("Label5", Label5);
    publisher.Field("Label6", Label6);
    publisher.Field("Label7", Label7);
    publisher.Handler("Button1Click", this, &TForm1::Button1Click);
}

void TForm1::Button1Click(gui::TObject* /*Sender*/) {
    // Meat loses a quarter of its mass when cooked.
    const double A = rtl::StrToInt(Edit2->Text());
    const double B = 0.25;
    const double V = A - B * A;
    Label6->SetCaption(rtl::FloatToStr(V));
}
