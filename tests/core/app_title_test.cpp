/*
 * Checks how the title comes from the program's path: the directory is dropped first, so the dot
 * in "/a.b/NoDot" cuts nothing, and slash and backslash both end a directory.
 */
#include "core/app_title.h"

#include <gtest/gtest.h>

TEST(ApplicationTitle, FileNameCutAtTheFirstDotWithTheRestLowerCase)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/Quotientling", "Quotientling"},
        {"C:\\Programme\\QUOTIENTLING.EXE", "Quotientling"},
        {"./Quotientling", "Quotientling"},
        {"quotientling", "quotientling"},  // the first letter keeps its case
        {"/opt/q.tar.gz", "q"},
        {"/a.b/NoDot", "Nodot"},
        {"", ""},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(core::ApplicationTitle(path), title) << path;
}
