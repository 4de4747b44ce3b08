#include "app/platform/folder_access/readable_folder_access.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace nimbril {
namespace folder_access_test {

TEST(FolderAccessTest, DeclaredFoldersAndWhatLiesInside) {
    const std::vector<std::string> declared = {"~/Notes", "/srv/shared/", "/data/./logs"};
    struct Case {
        const char* path;
        bool declared;
    };
    const Case cases[] = {
        {"~/Notes", true},
        {"/home/person/Notes/", true},
        {"~/Notes/2026/May", true},
        {"~/Notes2", false},
        {"~/Notes/../Mail", false},
        {"/srv/shared", true},
        {"/srv//shared/x", true},
        {"/data/logs/today", true},
        {"/srv", false},
        {"~", false},
        {"", false},
        {"Notes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isDeclaredFolder(c.path, declared, "/home/person"), c.declared);
    }
}

TEST(FolderAccessTest, AReadableFolderIsGrantedWithoutAsking) {
    testing::TempFolder temp;
    const std::filesystem::path open = temp / "open";
    const std::filesystem::path closed = temp / "closed";
    std::filesystem::create_directories(open);
    std::filesystem::create_directories(closed);
    ::chmod(closed.c_str(), 0);
    ReadableFolderAccess access("/home/person");
    std::vector<bool> answers;
    access.request(open, "?", [&](bool granted) { answers.push_back(granted); });
    access.request(temp / "missing", "?", [&](bool granted) { answers.push_back(granted); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // Only a process that may read everything reads a folder without permissions.
    if (::geteuid() != 0) {
        EXPECT_FALSE(ReadableFolderAccess::canRead(closed));
    }
    ::chmod(closed.c_str(), 0700);
}

}  // namespace folder_access_test
}  // namespace nimbril
