// UTF-8 to UTF-16 and back for the wide Windows API.
#include "win32_text.h"

#include "win32_api.h"

namespace gui::win32 {

// Converts text between UTF-8 and UTF-16 in two passes each way: a first call without a buffer
// returns the length needed, and a second fills a string of just that length.
std::wstring Widen(std::string_view text) {
    // A length of zero makes the system call fail, so empty text returns early.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), length);
    return result;
}

std::string Narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

}  // namespace gui::win32
