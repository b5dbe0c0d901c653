// Descriptions carried as their TOML text, the resource named after the form class, read as the
// form is created.
#include "description/stored_description.h"

#include "rtl/resources.h"

namespace description {

std::optional<FormDescription> FindStoredDescription(std::string_view className) {
    const auto resource = rtl::FindResource(className);
    if (!resource) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(resource->data()), resource->size());
    return ReadFormDescription(text, StoredDescriptionName(className));
}

}  // namespace description
