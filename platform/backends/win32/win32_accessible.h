// What screen readers hear of a control, through Microsoft Active Accessibility (and the UI
// Automation proxies that read it).
#pragma once

#include "win32_api.h"

#include <string>

namespace gui::win32 {

// Gives `control` this accessible name instead of the one Windows derives (the control's text, or
// for an input box the label before it in z-order, which here is not its question).
void SetAccessibleName(HWND control, const std::wstring& name);

// Tells listening screen readers that `control`'s name, its text for a label, has changed.
void AnnounceNameChange(HWND control);

}  // namespace gui::win32
