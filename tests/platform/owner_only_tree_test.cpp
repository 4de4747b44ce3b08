#include "app/platform/files/owner_only_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace owner_only_tree_test {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// A profile an earlier version left open to every local user becomes its owner's alone, down to
// the depth asked; what the owner may do stays, and what links name, inside or outside, stays as
// it was.
TEST(OwnerOnlyTree, WhatTheOwnerMadeBecomesTheirsAloneAndNothingALinkNamesChanges) {
    const TempFolder support;
    const TempFolder outside;
    const struct Entry {
        const char* path;
        bool folder;
        unsigned before;
        unsigned after;
    } entries[] = {
        {"Shelf", true, 0755, 0700},
        {"Shelf/kept.json", false, 0644, 0600},
        {"Shelf/box-1", true, 0775, 0700},
        {"Shelf/box-1/photo.png", false, 0664, 0600},
        {"Data", true, 0755, 0700},
        {"Data/builtin.nowplaying", true, 0755, 0700},
        {"Data/builtin.nowplaying/Artwork", true, 0755, 0700},
        {"Data/builtin.nowplaying/Artwork/cover.png", false, 0644, 0600},
        {"bin", true, 0755, 0700},
        {"bin/vesk", false, 0755, 0700},
        {"layout.json", false, 0600, 0600},
        {"notes.json", false, 0640, 0600},
        {"write-only.json", false, 0222, 0200},
        // Below the depth asked.
        {"Data/builtin.nowplaying/Artwork/old", true, 0755, 0700},
        {"Data/builtin.nowplaying/Artwork/old/cover.png", false, 0644, 0644},
    };
    for (const Entry& entry : entries) {
        if (entry.folder)
            fs::create_directories(support / entry.path);
        else
            support.write(entry.path, "x");
    }
    // Modes set deepest first, so that a folder made closed does not keep its own from being set.
    for (auto it = std::rbegin(entries); it != std::rend(entries); ++it)
        ASSERT_EQ(::chmod((support / it->path).c_str(), it->before), 0) << it->path;
    const fs::path file = outside.write("secret.txt", "the person's");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    fs::create_directories(outside / "folder");
    const fs::path inLinkedFolder = outside.write("folder/inside.txt", "theirs");
    ASSERT_EQ(::chmod(inLinkedFolder.c_str(), 0644), 0);
    ASSERT_EQ(::chmod((outside / "folder").c_str(), 0755), 0);
    fs::create_symlink(file, support / "linked.json");
    fs::create_directory_symlink(outside / "folder", support / "Data" / "linked");
    ASSERT_EQ(::mkfifo((support / "pipe").c_str(), 0644), 0);

    // All but the one already private and the one below the depth asked, and the FIFO.
    EXPECT_EQ(keepTreeToOwner(support.path(), 3), std::size(entries) - 2 + 1) << "what it changed";
    for (const Entry& entry : entries) EXPECT_EQ(modeOf(support / entry.path), entry.after) << entry.path;
    EXPECT_EQ(modeOf(support / "pipe"), 0600u);
    EXPECT_EQ(modeOf(file), 0644u) << "a link is never followed";
    EXPECT_EQ(modeOf(outside / "folder"), 0755u);
    EXPECT_EQ(modeOf(inLinkedFolder), 0644u) << "nor is a linked folder entered";
    EXPECT_EQ(keepTreeToOwner(support.path(), 3), 0u) << "a second start finds nothing to change";
}

// What another user owns in the folder stays as it is (only a user who may give files away can
// make such a file here).
TEST(OwnerOnlyTree, WhatAnotherUserOwnsStaysAsItIs) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const TempFolder support;
    const fs::path theirs = support.write("theirs.json", "x");
    const fs::path mine = support.write("mine.json", "x");
    ASSERT_EQ(::chmod(theirs.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(mine.c_str(), 0644), 0);
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_EQ(keepTreeToOwner(support.path(), 0), 1u);
    EXPECT_EQ(modeOf(theirs), 0644u);
    EXPECT_EQ(modeOf(mine), 0600u);
}

}  // namespace owner_only_tree_test
}  // namespace nimbril::testing
