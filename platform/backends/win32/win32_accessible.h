// What screen readers hear of a control, through Microsoft Active Accessibility (and the UI
// Automation proxies that read it).
#pragma once

#include "win32_api.h"

#include <string>

namespace gui::win32 {

struct AccessibleTexts {
    std::wstring Name;
    std::wstring Description;  // empty: the one Windows derives
};

// Gives `control` this accessible name instead of the one Windows derives (the control's text, or
// for an input box the label before it in z-order, which here is not its question), and the
// description, read after it.
void SetAccessibleTexts(HWND control, const AccessibleTexts& texts);

// An unseen static control of `parent` that screen readers read out when Say changes its text: a
// polite live region, as UI Automation calls it, announced with EVENT_OBJECT_LIVEREGIONCHANGED.
HWND CreateLiveRegion(HWND parent);
void Say(HWND liveRegion, const std::wstring& text);

}  // namespace gui::win32
