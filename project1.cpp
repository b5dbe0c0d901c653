// Kuchtiklo: how much does meat weigh once cooked?
#include "gui/application.h"
#include "unit1.h"

int main() {
    gui::RequireDerivedFormResource = true;
    gui::Application.Initialize();
    gui::Application.CreateForm<TForm1>(Form1);
    gui::Application.Run();
    return 0;
}
