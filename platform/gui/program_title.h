// The program's title, the caption of its window's boxes and of the application.
#pragma once

#include <string>
#include <string_view>

namespace gui {

// The executable's file name without directory and extension.
std::string ProgramTitle();
std::string TitleFromExecutablePath(std::string_view path);

}  // namespace gui
