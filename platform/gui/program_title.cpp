// The program's title, from the path of its executable as the backend knows it.
#include "gui/program_title.h"

#include "gui/backend.h"

namespace gui {

std::string ProgramTitle() { return TitleFromExecutablePath(backend::TheBackend().ExecutablePath()); }

std::string TitleFromExecutablePath(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace gui
