// Where a form class finds the description it is made from, by the class's name: on the desktop
// its TOML text embedded in the executable, read as the form is created; on the page the same
// description read by the build and compiled into the program (cmake/FormDescriptions.cmake).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "description/form_description.h"

namespace description {

// What errors about the description of `className` call their source.
inline std::string StoredDescriptionName(std::string_view className) {
    return std::string(className) + " window description";
}

// The description the program carries for the form class `className`, or none. Throws
// EDescriptionError where the carried text is not a sound description.
std::optional<FormDescription> FindStoredDescription(std::string_view className);

// Made at static initialisation by the code the build writes for a compiled description:
// `make` returns the description of `className`.
struct CompiledDescription {
    CompiledDescription(std::string_view className, FormDescription (*make)());
};

}  // namespace description
