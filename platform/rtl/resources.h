// Named blobs carried inside the executable (window descriptions, pictures, icons).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace rtl {

using ResourceBytes = std::span<const unsigned char>;

// Made by generated code at static initialisation, one per embedded file.
struct ResourceRegistration {
    ResourceRegistration(std::string_view name, ResourceBytes bytes);
};

std::optional<ResourceBytes> FindResource(std::string_view name);

}  // namespace rtl
