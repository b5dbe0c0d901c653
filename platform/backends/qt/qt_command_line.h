// The process's own command line, handed to QApplication so that Qt's standard options
// (-platform, -style, -display and the rest) take effect although main() takes no arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gui::qt {

// The arguments in the kernel's format: each one ends with a NUL byte.
std::vector<std::string> SplitCommandLine(std::string_view raw);

// The running process's arguments, as the kernel keeps them.
std::vector<std::string> ProcessArguments();

class CommandLine {
public:
    // `arguments` with `programPath` in place of the name the program was started by.
    CommandLine(const std::string& programPath, std::vector<std::string> arguments);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // What QApplication takes; it removes the options it understands from both.
    int& Count() { return count_; }
    char** Arguments() { return pointers_.data(); }

    // The value following the option `name` (as -name or --name, Qt takes both) as it was given,
    // before Qt took any option away; empty where the option is not given.
    std::string ValueOf(std::string_view name) const;

private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;  // into arguments_, ended by a null pointer as argv is
    int count_ = 0;
};

}  // namespace gui::qt
