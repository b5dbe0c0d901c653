// An executable's resources seen from outside, as resource tools see and edit them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace resource_file {

// The file's resources, mapped without running any of its code.
class Reader {
public:
    explicit Reader(const std::wstring& path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool Opened() const { return module_ != nullptr; }
    // The names of the resources of this type, as stored (named ones in capitals), in file order.
    std::vector<std::wstring> Names(LPCWSTR type) const;
    // The resource's bytes; empty when there is none.
    std::string_view Bytes(LPCWSTR name, LPCWSTR type) const;

    // Every resource the file carries, in file order.
    struct Entry {
        std::wstring Type, Name;  // "#n" for a numbered one
        WORD Language;
        std::string_view Bytes;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> Entries() const;

private:
    HMODULE module_ = nullptr;
};

// Copies the executable `from` to `to` without the named resource of this type, in every language
// it has. False if any step fails or the file has no such resource.
bool CopyWithout(const std::wstring& from, const std::wstring& to, LPCWSTR type, LPCWSTR name);

}  // namespace resource_file
