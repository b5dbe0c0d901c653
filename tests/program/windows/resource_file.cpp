// Reading an executable's resource section as resource tools do.
#include "resource_file.h"

#include <algorithm>

namespace resource_file {
namespace {

// A resource type or name as the enumeration gives it: a number, or a string kept as written.
std::wstring IdText(LPCWSTR id) {
    // For a numbered id the pointer itself is the number and must not be read as a string:
    // MAKEINTRESOURCE(10) becomes "#10". A real string is copied, so the result can be kept after
    // the enumeration callback returns.
    return IS_INTRESOURCE(id) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(id)) : std::wstring(id);
}

// The form the resource functions take: "#n" stands for the number n.
LPCWSTR IdArgument(const std::wstring& text) {
    // "#10" loses its first character and is parsed as 10; std::stoi throws if no number follows
    // the sign.
    if (text.starts_with(L"#")) return MAKEINTRESOURCEW(std::stoi(text.substr(1)));
    // The pointer borrows the buffer of text, so the caller's string has to outlive every use of
    // the result.
    return text.c_str();
}

// Both sides are brought to the same text form, so the number 10 matches "#10", and names compare
// without regard to case because they are stored in capitals.
bool SameId(const std::wstring& text, LPCWSTR id) { return lstrcmpiW(text.c_str(), IdText(id).c_str()) == 0; }

}  // namespace

// A file that cannot be loaded leaves module_ null, and the methods then answer with empty results
// instead of failing.
Reader::Reader(const std::wstring& path)
    : module_(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}

// The views handed out by Bytes and Entries point into this mapping, so they end with the reader.
Reader::~Reader() {
    if (module_ != nullptr) FreeLibrary(module_);
}

std::vector<std::wstring> Reader::Names(LPCWSTR type) const {
    std::vector<std::wstring> names;
    if (module_ == nullptr) return names;
    // The callback has to be a plain function pointer and so captures nothing; the list travels
    // through the LONG_PTR argument. Returning TRUE keeps the enumeration going.
    EnumResourceNamesW(
        module_, type,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) -> BOOL {
            reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(IdText(name));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&names));
    return names;
}

std::string_view Reader::Bytes(LPCWSTR name, LPCWSTR type) const {
    // Each step runs only if the one before it succeeded, so one null check at the end covers an
    // unopened file and an absent resource alike.
    HRSRC found = module_ != nullptr ? FindResourceW(module_, name, type) : nullptr;
    HGLOBAL loaded = found != nullptr ? LoadResource(module_, found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return {};
    return {static_cast<const char*>(bytes), SizeofResource(module_, found)};
}

std::vector<Reader::Entry> Reader::Entries() const {
    std::vector<Entry> entries;
    if (module_ == nullptr) return entries;
    std::vector<std::wstring> types;
    EnumResourceTypesW(
        module_,
        [](HMODULE, LPWSTR type, LONG_PTR list) -> BOOL {
            reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(IdText(type));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&types));
    for (const std::wstring& type : types) {
        for (const std::wstring& name : Names(IdArgument(type))) {
            std::vector<WORD> languages;
            EnumResourceLanguagesW(
                module_, IdArgument(type), IdArgument(name),
                [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list) -> BOOL {
                    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
                    return TRUE;
                },
                reinterpret_cast<LONG_PTR>(&languages));
            for (const WORD language : languages) {
                // The language is named explicitly because FindResourceW would pick a single one
                // by itself, and a resource stored in two languages must give two entries.
                HRSRC found = FindResourceExW(module_, IdArgument(type), IdArgument(name), language);
                HGLOBAL loaded = found != nullptr ? LoadResource(module_, found) : nullptr;
                const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
                if (bytes != nullptr)
                    entries.push_back({type, name, language, {bytes, SizeofResource(module_, found)}});
            }
        }
    }
    return entries;
}

bool CopyWithout(const std::wstring& from, const std::wstring& to, LPCWSTR type, LPCWSTR name) {
    // The copy's resources are written anew from the original's, all but the one left out: Wine
    // reports a deletion through UpdateResource as done yet keeps the resource.
    const Reader source(from);
    const std::vector<Reader::Entry> entries = source.Entries();
    // The language is not compared, so all language versions of the resource are left out
    // together.
    const auto left = [&](const Reader::Entry& e) { return SameId(e.Type, type) && SameId(e.Name, name); };
    // Checking before copying means no target file is made when the resource is absent. A source
    // that did not open has no entries and also stops here.
    if (std::none_of(entries.begin(), entries.end(), left) || !CopyFileW(from.c_str(), to.c_str(), FALSE)) return false;
    // TRUE drops the resources the copy came with, which is why the loop must write back each one
    // that stays.
    HANDLE update = BeginUpdateResourceW(to.c_str(), TRUE);
    if (update == nullptr) return false;
    bool written = true;
    for (const Reader::Entry& e : entries)
        if (!left(e))
            written = UpdateResourceW(update, IdArgument(e.Type), IdArgument(e.Name), e.Language,
                                      const_cast<char*>(e.Bytes.data()), static_cast<DWORD>(e.Bytes.size())) &&
                      written;
    // A failed write discards the whole update. The call is made in either case, since it also
    // closes the update handle.
    return EndUpdateResourceW(update, !written) && written;
}

}  // namespace resource_file
