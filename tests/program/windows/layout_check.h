// The main window's layout at a DPI, checked from outside: the client area, each control's place,
// size and font, scaled from the description's figures at 96 DPI.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "description/form_description.h"
#include "driver_support.h"

namespace driver {

// The window description project1.exe carries, read as the program reads it: what the checks expect
// that the description decides (its text font, the line an error about a control names) comes from it.
const description::FormDescription& CarriedForm(const std::wstring& programPath);

const description::ControlDescription& CarriedControl(const std::wstring& programPath, std::string_view name);

// What the user typed and the window answered, which the layout is checked with.
struct ShownTexts {
    std::wstring Typed;
    std::wstring Result;
};

// Checks the client area's size and every control at `dpi`; `what` begins each check's name. A
// label with a text is sized to it; "KG" after a result is where CheckUnitPlace says.
void CheckLayout(const MainWindow& window, const FontProbe& probe, const std::wstring& programPath, UINT dpi,
                 const std::wstring& what, const ShownTexts& shown = {});

// Checks that the result "KG" follows keeps its place, or one space after a result that reaches it,
// at `dpi`, where a design pixel may round to two.
void CheckUnitPlace(const MainWindow& window, const FontProbe& probe, UINT dpi, const std::wstring& what);

}  // namespace driver
