// Checks project1.exe from outside, as a UI automation tool would: it starts the program, finds
// its windows, reads and sets texts with window messages, clicks the button, answers the message
// boxes, asks the controls' accessible objects what a screen reader hears and reads the resources
// the executable carries.
//
//   windows_driver PROGRAM.exe MISSING_DESCRIPTION.exe FONT_PROBE.dll EXPECTED_RESULT
//
// EXPECTED_RESULT is what 10 kg shows under the current user locale ("7,5" or "7.5").
// Prints one line per check and closes with "N passed, M failed"; exits non-zero on a failure.
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "description/form_description.h"
#include "driver_support.h"
#include "layout_check.h"
#include "resource_file.h"
#include "win32_text.h"

namespace driver {
namespace {

using gui::win32::Narrow;

using gui::win32::Widen;

void CheckResources(const std::wstring& programPath) {
    const resource_file::Reader file(programPath);
    Check(file.Opened(), L"resources: project1.exe opens as a data file");
    if (!file.Opened()) return;
    auto resource = [&](const wchar_t* name, const wchar_t* type) { return file.Bytes(name, type); };

#pragma pack(push, 2)
    struct GroupEntry {
        BYTE Width, Height, Colours, Reserved;
        WORD Planes, BitCount;
        DWORD Bytes;
        WORD Id;
    };
#pragma pack(pop)
    const std::string_view group = resource(L"MAINICON", RT_GROUP_ICON);
    Check(group.size() >= 6, L"resources: icon group MAINICON exists");
    if (group.size() >= 6) {
        const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
        const int sizes[] = {ICON_SIZES};  // largest first, as the build lists them
        const int expected = static_cast<int>(std::size(sizes));
        CheckNumber(count, expected, L"resources: MAINICON image count");
        for (int i = 0; i < count && i < expected && group.size() >= 6 + (i + 1) * sizeof(GroupEntry); ++i) {
            const auto& entry = reinterpret_cast<const GroupEntry*>(group.data() + 6)[i];
            const std::wstring what = L"resources: MAINICON image " + std::to_wstring(sizes[i]);
            CheckNumber(entry.Width == 0 ? 256 : entry.Width, sizes[i], what + L" width");
            CheckNumber(entry.BitCount, 32, what + L" bits per pixel");
            const std::string_view image = resource(MAKEINTRESOURCEW(entry.Id), RT_ICON);
            if (sizes[i] == 256) {
                Check(image.starts_with("\x89PNG\r\n\x1a\n"), what + L" is a PNG");
            } else {
                const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
                Check(
                    image.size() >= sizeof(BITMAPINFOHEADER) && header->biBitCount == 32 && header->biWidth == sizes[i],
                    what + L" is a 32-bit DIB of that width");
            }
        }
    }

    const std::string_view manifest = resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
    const char* manifestParts[] = {
        R"(<assemblyIdentity version="1.0.0.0" processorArchitecture="*" name="CompanyName.ProductName.YourApp" type="win32"/>)",
        "<description>Your application description here.</description>",
        R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*")",
        R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
    };
    for (const char* part : manifestParts)
        Check(manifest.find(part) != std::string_view::npos,
              L"resources: manifest holds " + std::wstring(part, part + std::char_traits<char>::length(part)));

    // The face the window falls back on travels inside, with its licence in its name table.
    std::vector<std::string_view> fonts;
    for (const std::wstring& name : file.Names(L"FONTFILE")) fonts.push_back(resource(name.c_str(), L"FONTFILE"));
    CheckNumber(static_cast<long>(fonts.size()), 1, L"resources: font files");
    if (!fonts.empty()) {
        const std::string_view font = fonts.front();
        Check(font.starts_with("OTTO") || font.starts_with(std::string_view("\0\1\0\0", 4)),
              L"resources: the font file is OpenType or TrueType");
        const std::wstring licence = L"SIL Open Font License";
        std::string bigEndian;  // as the name table stores it
        for (const wchar_t c : licence) bigEndian += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
        Check(font.find(bigEndian) != std::string_view::npos, L"resources: the font file names its licence");
    }

    const bool anyVersion = !file.Names(RT_VERSION).empty();
    Check(!anyVersion, L"resources: no version information");
}

void CheckStartState(const std::wstring& programPath, const std::wstring& probePath) {
    Program program(programPath, false);
    const MainWindow window = StartMainWindow(program, L"start");
    if (!window.Complete()) return;

    POINT origin{0, 0};
    ClientToScreen(window.Form, &origin);
    CheckNumber(origin.x, 432, L"window: client area left on screen");
    CheckNumber(origin.y, 119, L"window: client area top on screen");
    const FontProbe probe(probePath, window.Form);
    Check(probe.Ready(), L"fonts: the probe is hooked into project1.exe");
    CheckLayout(window, probe, programPath, USER_DEFAULT_SCREEN_DPI, L"");

    // Z-order: the input box and the button lie above everything else, in tab order.
    Check(GetWindow(window.Form, GW_CHILD) == window.Edit, L"z-order: the input box is topmost");
    Check(GetWindow(window.Edit, GW_HWNDNEXT) == window.Button, L"z-order: the button follows");
    Check((GetWindowLongW(window.Button, GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON, L"button: is no default button");
    Check(WaitFor([&] { return FocusOf(window.Form) == window.Edit; }), L"focus: the input box has it at start");
}

// What a screen reader gets through Active Accessibility for a control's client area.
struct Accessible {
    bool Found = false;
    std::wstring Name;
    std::wstring Description;
    long Role = 0;
    HWND Window = nullptr;  // the window the object says it belongs to
};

Accessible AccessibleOf(HWND control) {
    Accessible result;
    IAccessible* object = nullptr;
    // __uuidof: MinGW's oleacc import library has IID_IAccessible as a code thunk.
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return result;
    result.Found = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(self, &name)) && name != nullptr) result.Name = name;
    SysFreeString(name);
    BSTR description = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &description)) && description != nullptr)
        result.Description = description;
    SysFreeString(description);
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) result.Role = role.lVal;
    VariantClear(&role);
    WindowFromAccessibleObject(object, &result.Window);
    object->Release();
    return result;
}

struct ObjectEvent {
    DWORD Event;
    HWND Window;
    LONG Object;
    LONG Child;
};
std::vector<ObjectEvent> objectEvents;

void CALLBACK OnObjectEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    objectEvents.push_back({event, window, object, child});
}

void CheckAccessibility(const std::wstring& programPath, const std::wstring& expectedResult) {
    Program program(programPath, false);
    const MainWindow window = StartMainWindow(program, L"accessibility");
    if (!window.Complete()) return;

    struct Case {
        const wchar_t* What;
        HWND Control;
        const wchar_t* Name;
        const wchar_t* Description;  // null: not checked
        long Role;                   // 0: not checked (Wine's standard object gives a button no role of its own)
    };
    const Case cases[] = {
        {L"the input box", window.Edit, L"Akú hmotnosť bude mať mäso po uvarení, ak dáme variť … kg surového mäsa?",
         L"Mäso stratilo varením  25% svojej hmotnosti.", ROLE_SYSTEM_TEXT},
        {L"the button", window.Button, L"Výsledok", nullptr, 0},
    };
    for (const Case& c : cases) {
        const std::wstring what = L"accessibility: " + std::wstring(c.What);
        const Accessible object = AccessibleOf(c.Control);
        Check(object.Found, what + L" has an accessible object");
        if (!object.Found) continue;
        CheckText(object.Name, c.Name, what + L": name");
        if (c.Description != nullptr) CheckText(object.Description, c.Description, what + L": description");
        if (c.Role != 0) CheckNumber(object.Role, c.Role, what + L": role is still the system's");
        Check(object.Window == c.Control, what + L": the object belongs to its window");
    }

    // A new result is announced: a live region says the whole sentence.
    objectEvents.clear();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                         OnObjectEvent, program.Id(), 0, WINEVENT_OUTOFCONTEXT);
    Check(hook != nullptr, L"accessibility: listening to live region changes");
    window.Calculate(L"10");
    window.AwaitResult(expectedResult);
    CheckText(AccessibleOf(window.Result).Name, expectedResult, L"accessibility: the result label's name");
    auto heard = [&](DWORD event, auto isSource) {
        const auto found = [&] {
            return std::find_if(objectEvents.begin(), objectEvents.end(), [&](const ObjectEvent& e) {
                return e.Event == event && e.Object == OBJID_CLIENT && e.Child == CHILDID_SELF && isSource(e.Window);
            });
        };
        WaitFor([&] { return found() != objectEvents.end(); });
        return found() == objectEvents.end() ? nullptr : found()->Window;
    };
    HWND liveRegion = heard(EVENT_OBJECT_LIVEREGIONCHANGED, [&](HWND w) { return GetParent(w) == window.Form; });
    Check(liveRegion != nullptr, L"accessibility: a live region of the window announces the result");
    if (liveRegion != nullptr)
        CheckText(AccessibleOf(liveRegion).Name, L"Mäso bude mať " + expectedResult + L" KG",
                  L"accessibility: the announcement is the whole sentence");
    // Pressed again for the same mass, the result is said again: the label's text does not change.
    objectEvents.clear();
    window.Calculate(L"10");
    Check(liveRegion != nullptr && heard(EVENT_OBJECT_LIVEREGIONCHANGED, [&](HWND w) { return w == liveRegion; }),
          L"accessibility: the same result again is announced again");
    if (hook != nullptr) UnhookWinEvent(hook);
}

void CheckKeyboard(const std::wstring& programPath) {
    Program program(programPath, false);
    const MainWindow window = StartMainWindow(program, L"keyboard");
    if (!window.Complete()) return;
    WaitFor([&] { return FocusOf(window.Form) == window.Edit; });
    SetText(window.Edit, L"10");
    // Posted keys are handled in order: once Tab has moved the focus, Enter and Escape were handled too.
    for (const WPARAM key : {VK_RETURN, VK_ESCAPE, VK_TAB}) PostMessageW(window.Edit, WM_KEYDOWN, key, 1);
    Check(WaitFor([&] { return FocusOf(window.Form) == window.Button; }),
          L"keyboard: Tab moves from the input box to the button");
    CheckText(TextOf(window.Result), L"", L"keyboard: Enter in the input box does not press the button; result");
    Check(program.Running() && IsWindowVisible(window.Form), L"keyboard: Escape leaves the window open");
    PostMessageW(window.Button, WM_KEYDOWN, VK_TAB, 1);
    Check(WaitFor([&] { return FocusOf(window.Form) == window.Edit; }),
          L"keyboard: Tab from the button returns to the input box");
}

void CheckCalculation(const std::wstring& programPath, const std::wstring& probePath,
                      const std::wstring& expectedResult) {
    Program program(programPath, false);
    const MainWindow window = StartMainWindow(program, L"calculation");
    if (!window.Complete()) return;
    const FontProbe probe(probePath, window.Form);
    // One space in the result's font, as the program measures it.
    const long space = probe.ReportOn(window.Result).SpaceWidth;
    Check(space > 0, L"calculation: a space in the result's font has a width");
    CheckText(TextOf(window.Edit), L"", L"calculation: the input box starts empty");
    CheckText(TextOf(window.Result), L"", L"calculation: the result starts empty");

    struct Case {
        const wchar_t* Input;
        std::wstring Result;
    };
    const Case cases[] = {{L"10", expectedResult}, {L"1000000", L"750000"}, {L"8", L"6"}, {L"-4", L"-3"}};
    for (const Case& c : cases) {
        const std::wstring what = L"calculation: " + std::wstring(c.Input) + L" kg";
        window.Calculate(c.Input);
        CheckText(window.AwaitResult(c.Result), c.Result, what + L" gives");
        CheckUnitPlace(window, probe, USER_DEFAULT_SCREEN_DPI, what);
    }
}

void CheckErrorBox(const std::wstring& programPath) {
    Program program(programPath, false);
    const MainWindow window = StartMainWindow(program, L"error box");
    if (!window.Complete()) return;
    window.Calculate(L"8");
    const std::wstring shown = window.AwaitResult(L"6");

    // What screen readers are told from here on: neither the box nor its closing may read the
    // last answer out again, as if it answered the refused input.
    objectEvents.clear();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                         OnObjectEvent, program.Id(), 0, WINEVENT_OUTOFCONTEXT);
    window.Calculate(L"abc");
    HWND box = AwaitMessageBox(program);
    Check(box != nullptr, L"error box: appears for \"abc\"");
    if (box == nullptr) return;
    CheckText(TextOf(box), L"project1", L"error box: caption");
    CheckText(TextOf(GetDlgItem(box, 0xFFFF)),
              L"\"abc\" is an invalid integer.\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill "
              L"the program.",
              L"error box: text");
    Check(GetDlgItem(box, IDOK) != nullptr && GetDlgItem(box, IDCANCEL) != nullptr, L"error box: has OK and Cancel");
    bool icon = false;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        icon = icon || (ClassOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON);
    Check(icon, L"error box: shows an icon");

    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    Check(WaitFor([&] { return !IsWindow(box); }), L"error box: OK closes it");
    Check(program.Running(), L"error box: OK keeps the program running");
    CheckText(TextOf(window.Edit), L"abc", L"error box: after OK the input box");
    CheckText(TextOf(window.Result), shown, L"error box: after OK the result");
    // A late announcement's event comes through this thread's messages, which the wait pumps.
    WaitFor([] { return false; }, 300);
    Check(objectEvents.empty(), L"error box: nothing is read out again after OK");
    window.Calculate(L"12");
    CheckText(window.AwaitResult(L"9"), L"9", L"error box: after OK 12 kg gives");
    Check(WaitFor([] { return !objectEvents.empty(); }), L"error box: and the next answer is read out");
    if (hook != nullptr) UnhookWinEvent(hook);
}

void CheckLongText(const std::wstring& programPath) {
    Program program(programPath, false);
    const MainWindow window = StartMainWindow(program, L"long text");
    if (!window.Complete()) return;
    window.Calculate(L"8");
    const std::wstring shown = window.AwaitResult(L"6");

    // An edit control stops typing and pasting at 30,000 characters unless it is told otherwise.
    DWORD_PTR limit = 0;
    SendMessageTimeoutW(window.Edit, EM_GETLIMITTEXT, 0, 0, SMTO_NORMAL, WaitMs, &limit);
    Check(limit >= 0x7FFFFFFE, L"long text: the input box takes any length", L"limit " + std::to_wstring(limit));

    const std::wstring typed(40000, L'7');
    SetText(window.Edit, typed);
    PostMessageW(window.Button, BM_CLICK, 0, 0);
    HWND box = AwaitMessageBox(program);
    Check(box != nullptr, L"long text: the error box appears");
    if (box == nullptr) return;
    // The box shortens the quoted text in its middle and keeps the message's end.
    const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
    Check(text.starts_with(L"\"7777") && text.find(L"…") != std::wstring::npos &&
              text.ends_with(L"7\" is an invalid integer.\r\rPress OK to ignore and risk data corruption.\r"
                             L"Press Cancel to kill the program.") &&
              text.size() < 1200,
          L"long text: the box quotes the text shortened", Shown(text.substr(0, 80)));
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    Check(WaitFor([&] { return !IsWindow(box); }), L"long text: OK closes the box");
    CheckText(TextOf(window.Result), shown, L"long text: after OK the result");
}

void CheckErrorBoxEndsProgram(const std::wstring& programPath) {
    struct Case {
        const wchar_t* How;
        std::function<void(HWND box)> Answer;
    };
    const Case cases[] = {
        {L"Cancel", [](HWND box) { PostMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0); }},
        {L"closing the box", [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }},
    };
    for (const Case& c : cases) {
        const std::wstring what = L"error box, " + std::wstring(c.How);
        Program program(programPath, false);
        const MainWindow window = StartMainWindow(program, what);
        if (!window.Complete()) continue;
        window.Calculate(L"abc");
        HWND box = AwaitMessageBox(program);
        Check(box != nullptr, what + L": the box appears");
        if (box == nullptr) continue;
        c.Answer(box);
        CheckExit(program, 0, what);
    }
}

void CheckWindowClose(const std::wstring& programPath) {
    Program program(programPath, false);
    const MainWindow window = StartMainWindow(program, L"close");
    if (!window.Complete()) return;
    PostMessageW(window.Form, WM_CLOSE, 0, 0);
    CheckExit(program, 0, L"close: closing the window");
}

// A start-up that fails: the program shows `message` in a box captioned `caption` with OK alone, no
// window Form1, the same message on stderr, and exit code 1.
void CheckFailedStart(const std::wstring& programPath, const std::wstring& caption, const std::wstring& message,
                      const std::wstring& what) {
    Program program(programPath, true);
    Check(program.Started(), what + L": the program starts");
    HWND box = program.Started() ? AwaitMessageBox(program) : nullptr;
    Check(box != nullptr, what + L": a message box appears");
    if (box != nullptr) {
        Check(TopWindowOf(program.Id(), nullptr, L"Form1") == nullptr, what + L": the window Form1 is not shown");
        CheckText(TextOf(box), caption, what + L": caption");
        CheckText(TextOf(GetDlgItem(box, 0xFFFF)), message, what + L": text");
        Check(GetDlgItem(box, IDOK) != nullptr && GetDlgItem(box, IDCANCEL) == nullptr, what + L": only OK");
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    }
    CheckExit(program, 1, what);
    const std::string errors = program.Errors();
    Check(errors.find(Narrow(caption + L": " + message)) != std::string::npos, what + L": stderr tells the message",
          L"got \"" + std::wstring(errors.begin(), errors.end()) + L"\"");
}

void CheckMissingDescription(const std::wstring& programPath) {
    CheckFailedStart(programPath, L"missing_description",
                     L"Form resource TForm2 not found. For resourceless forms CreateNew constructor must be used. See "
                     L"the global variable RequireDerivedFormResource.",
                     L"missing description");
}

// The window description and its picture, with the picture's rendering at twice the size for a
// higher DPI, travel as RCDATA resources, which resource tools list.
void CheckCarriedDescription(const std::wstring& programPath) {
    const resource_file::Reader resources(programPath);
    Check(resources.Opened(), L"carried description: project1.exe opens as a data file");
    std::vector<std::wstring> names = resources.Names(RT_RCDATA);
    std::sort(names.begin(), names.end());
    std::wstring listed;
    for (const std::wstring& name : names) listed += (listed.empty() ? L"" : L", ") + name;
    CheckText(listed, L"MEAT.JPG, MEAT@2X.JPG, TFORM1", L"carried description: the RCDATA resources");

    const std::string_view description = resources.Bytes(L"TFORM1", RT_RCDATA);
    for (const char* part : {"Class = \"TForm1\"", "Picture = \"meat.jpg\""})
        Check(description.find(part) != std::string_view::npos,
              L"carried description: TFORM1 holds " + std::wstring(part, part + std::char_traits<char>::length(part)));
    // Found by the name the description gives, whatever its case.
    Check(resources.Bytes(L"meat.jpg", RT_RCDATA).starts_with("\xFF\xD8\xFF"),
          L"carried description: meat.jpg is a JPEG");
}

// A copy of project1.exe that lacks one of them stops before its window shows, says why, and ends with 1.
void CheckRemovedDescription(const std::wstring& programPath) {
    struct Case {
        const wchar_t* Removed;
        std::wstring Message;
    };
    const Case cases[] = {
        {L"TFORM1",
         L"Form resource TForm1 not found. For resourceless forms CreateNew constructor must be used. See the global "
         L"variable RequireDerivedFormResource."},
        {L"MEAT.JPG", L"TForm1 window description, line " +
                          std::to_wstring(CarriedControl(programPath, "Image1").Line) +
                          L": Image1.Picture: no embedded picture \"meat.jpg\""},
    };
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring folder =
        std::wstring(temporary) + L"kuchtiklo-removed-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    // Named as the original, so that the box's caption is the one users see.
    const std::wstring copy = folder + L"\\project1.exe";
    for (const Case& c : cases) {
        const std::wstring what = L"without " + std::wstring(c.Removed);
        const bool removed = resource_file::CopyWithout(programPath, copy, RT_RCDATA, c.Removed);
        Check(removed, what + L": a copy of project1.exe without it is made");
        if (!removed) continue;
        {
            const resource_file::Reader original(programPath), copied(copy);
            std::vector<resource_file::Reader::Entry> expected = original.Entries();
            std::erase_if(expected, [&](const auto& e) { return e.Type == L"#10" && e.Name == c.Removed; });
            Check(copied.Entries() == expected && expected.size() + 1 == original.Entries().size(),
                  what + L": the copy lacks it and keeps every other resource");
        }
        CheckFailedStart(copy, L"project1", c.Message, what);
        DeleteFileW(copy.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace driver

using namespace driver;

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: windows_driver PROGRAM.exe MISSING_DESCRIPTION.exe FONT_PROBE.dll EXPECTED_RESULT\n"
                     "       windows_driver --answer PROGRAM.exe FONT_PROBE.dll EXPECTED_RESULT\n");
        return 2;
    }
    // --answer: only that the program answers, for a copy of the one fully checked, installed elsewhere.
    if (std::wstring(argv[1]) == L"--answer") {
        CheckCalculation(argv[2], argv[3], argv[4]);
        std::printf("%d passed, %d failed\n", passed, failed);
        return failed == 0 ? 0 : 1;
    }
    const std::wstring program = argv[1];
    // Accessible objects come from the program through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
        CheckResources(program);
        CheckStartState(program, argv[3]);
        CheckKeyboard(program);
        CheckCalculation(program, argv[3], argv[4]);
        CheckAccessibility(program, argv[4]);
        CheckErrorBox(program);
        CheckLongText(program);
        CheckErrorBoxEndsProgram(program);
        CheckWindowClose(program);
        CheckMissingDescription(argv[2]);
        CheckCarriedDescription(program);
        CheckRemovedDescription(program);
    } catch (const std::exception& error) {
        // What the checks expect of the window is read from the description the program carries:
        // a program whose description cannot be read stops them here, saying why.
        Check(false, L"the checks go on to the end", Widen(error.what()));
    }
    CoUninitialize();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
