// The registry of the blobs compiled into the executable, found by name.
#include "rtl/resources.h"

#include <map>
#include <string>

namespace rtl {
namespace {

std::map<std::string, ResourceBytes, std::less<>>& Registry() {
    static std::map<std::string, ResourceBytes, std::less<>> registry;
    return registry;
}

}  // namespace

ResourceRegistration::ResourceRegistration(std::string_view name, ResourceBytes bytes) {
    Registry().insert_or_assign(std::string(name), bytes);
}

std::optional<ResourceBytes> FindResource(std::string_view name) {
    const auto& registry = Registry();
    if (const auto it = registry.find(name); it != registry.end()) return it->second;
    return std::nullopt;
}

}  // namespace rtl
