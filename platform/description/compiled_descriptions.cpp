// Descriptions the build has read and compiled into the program, found by their form class. The
// page's program carries these instead of the TOML texts and the reader they would need.
#include <vector>

#include "description/stored_description.h"

namespace description {
namespace {

struct Compiled {
    std::string_view ClassName;
    FormDescription (*Make)();
};

// A program has a form class or two: a list is all the lookup needs.
std::vector<Compiled>& Registry() {
    static std::vector<Compiled> registry;
    return registry;
}

}  // namespace

CompiledDescription::CompiledDescription(std::string_view className, FormDescription (*make)()) {
    Registry().push_back({className, make});
}

std::optional<FormDescription> FindStoredDescription(std::string_view className) {
    for (const Compiled& compiled : Registry())
        if (compiled.ClassName == className) return compiled.Make();
    return std::nullopt;
}

}  // namespace description
