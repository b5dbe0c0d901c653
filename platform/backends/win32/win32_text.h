// The layer speaks UTF-8, the wide Windows API UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace gui::win32 {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace gui::win32
