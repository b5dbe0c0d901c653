// The main window's layout at a DPI: see layout_check.h.
#include "layout_check.h"

#include <cstdio>
#include <stdexcept>

#include "resource_file.h"
#include "win32_text.h"

namespace driver {

using gui::win32::Widen;

const description::FormDescription& CarriedForm(const std::wstring& programPath) {
    static const description::FormDescription form = [&] {
        const resource_file::Reader file(programPath);
        return description::ReadFormDescription(file.Bytes(L"TFORM1", RT_RCDATA), "TForm1 window description");
    }();
    return form;
}

const description::ControlDescription& CarriedControl(const std::wstring& programPath, std::string_view name) {
    for (const description::ControlDescription& control : CarriedForm(programPath).Controls)
        if (control.Name == name) return control;
    throw std::runtime_error("the carried description has no " + std::string(name));
}

void CheckLayout(const MainWindow& window, const FontProbe& probe, const std::wstring& programPath, UINT dpi,
                 const std::wstring& what, const ShownTexts& shown) {
    // The client area's edges are scaled, each rounded, so its size may be a pixel off the scaled size.
    RECT client{};
    GetClientRect(window.Form, &client);
    const auto withinAPixel = [](long actual, long expected) {
        return actual >= expected - 1 && actual <= expected + 1;
    };
    Check(withinAPixel(client.right, Scaled(762, dpi)),
          what + L"window: client width is " + std::to_wstring(Scaled(762, dpi)),
          L"got " + std::to_wstring(client.right));
    Check(withinAPixel(client.bottom, Scaled(744, dpi)),
          what + L"window: client height is " + std::to_wstring(Scaled(744, dpi)),
          L"got " + std::to_wstring(client.bottom));

    // Where the designed face is missing (as under Wine), the program draws with the face it carries, narrowed.
    const types::TFont& textFont = CarriedControl(programPath, "Label1").Font.value();
    const std::wstring designedFace = Widen(textFont.Name);
    const int fallbackStretch = textFont.FallbackStretch;
    const bool designed = Installed(designedFace.c_str());
    const std::wstring face = designed ? designedFace : Widen(textFont.Fallback);
    std::printf("note   fonts: %s is %s\n", textFont.Name.c_str(), designed ? "installed" : "not installed");
    RECT question{};
    for (const ExpectedControl& expected : Controls) {
        const std::wstring id = expected.Name;
        const std::wstring name = what + id;
        // "KG" may have moved right of a result; the checks on the result say where it must be.
        const bool follows = id == L"Label7" && !shown.Result.empty();
        HWND control = follows ? window.Unit : window.Find(expected, dpi);
        Check(control != nullptr, name + L": a " + expected.Class + L" at " +
                                      std::to_wstring(Scaled(expected.Left, dpi)) + L"," +
                                      std::to_wstring(Scaled(expected.Top, dpi)));
        if (control == nullptr) continue;
        const std::wstring text = id == L"Edit2" ? shown.Typed : id == L"Label6" ? shown.Result : expected.Text;
        CheckText(TextOf(control), text, name + L": text");
        const font_probe::Report report = probe.ReportOn(control);
        const LOGFONTW& font = report.Font;
        if (expected.FontHeight != 0) {
            CheckText(font.lfFaceName, face, name + L": font face");
            CheckText(report.Face, face, name + L": face drawn with");
            if (designed) {
                CheckNumber(font.lfWidth, 0, name + L": font width is the face's own");
            } else {
                Check(font.lfWidth > 0 && font.lfWidth < report.NaturalAverageCharWidth,
                      name + L": font width narrows the face's own " + std::to_wstring(report.NaturalAverageCharWidth),
                      L"got " + std::to_wstring(font.lfWidth));
                // At most the stretch the description asks, as whole pixels allow.
                Check(report.SampleWidth * 100 <= report.NaturalSampleWidth * fallbackStretch,
                      name + L": letters are drawn at no more than " + std::to_wstring(fallbackStretch) + L"% width",
                      std::to_wstring(report.SampleWidth) + L" of " + std::to_wstring(report.NaturalSampleWidth) +
                          L" pixels");
            }
            CheckNumber(font.lfHeight, Scaled(expected.FontHeight, dpi), name + L": font height");
            CheckNumber(font.lfWeight, FW_BOLD, name + L": font weight");
            CheckNumber(font.lfItalic, TRUE, name + L": font italic");
            CheckNumber(font.lfCharSet, 238, name + L": font character set");
            CheckNumber(font.lfQuality, DRAFT_QUALITY, name + L": font quality");
            CheckNumber(font.lfPitchAndFamily & 3, VARIABLE_PITCH, name + L": font pitch");
        }
        // A label has room for its text's advance and for the ink of an italic last letter beyond
        // it, measured in its font at the window's DPI.
        const bool sizedToText = expected.Width == AutoSize || (id == L"Label6" && !text.empty());
        const SIZE extent = sizedToText ? SIZE{report.TextExtent.cx + report.Overhang, report.TextExtent.cy}
                                        : SIZE{Scaled(expected.Width, dpi), Scaled(expected.Height, dpi)};
        const RECT rect = RectIn(control, window.Form);
        if (id == L"Label2") question = rect;
        CheckNumber(rect.right - rect.left, extent.cx, name + L": width");
        CheckNumber(rect.bottom - rect.top, extent.cy, name + L": height");
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const bool focusable = id == L"Edit2" || id == L"Button1";
        Check(((style & WS_TABSTOP) != 0) == focusable, name + (focusable ? L": is a tab stop" : L": is no tab stop"));
    }

    // The question's first part ends before the input box that continues it.
    const RECT box = RectIn(window.Edit, window.Form);
    Check(question.right <= box.left, what + L"Label2: ends before the input box (right edge " +
                                          std::to_wstring(question.right) + L" <= " + std::to_wstring(box.left) + L")");
}

void CheckUnitPlace(const MainWindow& window, const FontProbe& probe, UINT dpi, const std::wstring& what) {
    const RECT result = RectIn(window.Result, window.Form);
    const RECT unit = RectIn(window.Unit, window.Form);
    CheckNumber(result.left, Scaled(520, dpi), what + L": result left");
    const font_probe::Report report = probe.ReportOn(window.Result);
    const long end = result.left + report.TextExtent.cx;  // where the result's advance ends
    if (end <= Scaled(560, dpi)) {
        CheckNumber(unit.left, Scaled(560, dpi), what + L": KG keeps its place");
        return;
    }
    // The layer places in design pixels, rounded up from the measured ones: at 96 DPI exactly one
    // space after the result, above it at most two pixels more per design pixel rounded.
    const long after = end + report.SpaceWidth;
    const long slack = dpi == USER_DEFAULT_SCREEN_DPI ? 0 : Scaled(2, dpi);
    Check(unit.left >= after && unit.left <= after + slack,
          what + L": KG stays one space after the result, from " + std::to_wstring(after) + L" to " +
              std::to_wstring(after + slack),
          L"got " + std::to_wstring(unit.left));
}

}  // namespace driver
