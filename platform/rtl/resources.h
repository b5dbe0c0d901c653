// Named blobs carried inside the executable (window descriptions, pictures, icons): on Windows its
// RCDATA resources, elsewhere arrays compiled in. cmake/EmbedResources.cmake puts them there.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace rtl {

using ResourceBytes = std::span<const unsigned char>;

// Where blobs are compiled in: made by generated code at static initialisation, one per file.
struct ResourceRegistration {
    ResourceRegistration(std::string_view name, ResourceBytes bytes);
};

// The blob of this name; on Windows the name is matched regardless of case, as resource names are.
std::optional<ResourceBytes> FindResource(std::string_view name);

}  // namespace rtl
