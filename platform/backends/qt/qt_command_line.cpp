// The process's command line as the kernel keeps it, and the options Qt takes from it.
#include "qt_command_line.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace gui::qt {

// Splits the kernel's NUL-separated text into strings, which CommandLine owns and exposes as an
// argc and argv pair. ValueOf searches the strings, not the pointers, so it still finds options Qt
// has removed.
std::vector<std::string> SplitCommandLine(std::string_view raw) {
    std::vector<std::string> arguments;
    while (!raw.empty()) {
        // Empty arguments survive: "a", NUL, NUL, "b", NUL gives "a", "" and "b".
        const std::size_t end = raw.find('\0');
        arguments.emplace_back(raw.substr(0, end));
        if (end == std::string_view::npos) break;
        raw.remove_prefix(end + 1);
    }
    return arguments;
}

std::vector<std::string> ProcessArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    return SplitCommandLine(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

CommandLine::CommandLine(const std::string& programPath, std::vector<std::string> arguments)
    : arguments_(std::move(arguments)) {
    if (arguments_.empty())
        arguments_.push_back(programPath);
    else
        arguments_.front() = programPath;
    // Taken only once the list is complete, since growing it could move the strings.
    for (std::string& argument : arguments_) pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
    count_ = static_cast<int>(arguments_.size());
}

std::string CommandLine::ValueOf(std::string_view name) const {
    // Skips the program name, and stops before the last argument, which has no value after it.
    for (std::size_t i = 1; i + 1 < arguments_.size(); ++i) {
        std::string_view argument = arguments_[i];
        if (argument.starts_with("--")) argument.remove_prefix(1);
        if (argument.starts_with('-') && argument.substr(1) == name) return arguments_[i + 1];
    }
    return {};
}

}  // namespace gui::qt
