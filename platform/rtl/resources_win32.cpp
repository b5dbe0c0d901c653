// On Windows the named blobs are RCDATA resources of the executable, as resource tools list them.
#include "rtl/resources.h"

#include <string>

#include <windows.h>
#undef FindResource  // the layer's own name, not the wide API's

namespace rtl {

std::optional<ResourceBytes> FindResource(std::string_view name) {
    const int size = static_cast<int>(name.size());
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, name.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.data(), size, wide.data(), static_cast<int>(wide.size()));
    if (wide.empty()) return std::nullopt;

    // Resources stay mapped for as long as the executable runs.
    const HMODULE executable = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(executable, wide.c_str(), RT_RCDATA);
    const HGLOBAL loaded = found != nullptr ? LoadResource(executable, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return std::nullopt;
    return ResourceBytes(static_cast<const unsigned char*>(bytes), SizeofResource(executable, found));
}

}  // namespace rtl
