// The program's title, from its executable's path on each system.
#include <gtest/gtest.h>

#include <utility>

#include "gui/program_title.h"

namespace {

TEST(ApplicationTitle, IsTheExecutableNameWithoutDirectoryAndExtension) {
    // Only the last dot of the file name counts, so archive.tar.gz loses just .gz; a dot in a
    // directory, as in v1.2, or at the name's start, as in .hidden, cuts nothing off.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/project1", "project1"},
        {"C:\\Program Files\\project1.exe", "project1"},
        {"project1", "project1"},
        {"/opt/v1.2/project1", "project1"},
        {"/tmp/archive.tar.gz", "archive.tar"},
        {"/home/user/.hidden", ".hidden"},
        {"/usr/bin/a.out", "a"},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(gui::TitleFromExecutablePath(path), title) << path;
}

}  // namespace
