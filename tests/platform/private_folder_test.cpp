#include "app/platform/files/private_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace private_folder_test {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& folder) {
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 ? status.st_mode & 07777 : 0u;
}

class PrivateFolderTest : public TempFolderTest {};

TEST_F(PrivateFolderTest, AFreshFolderIsPrivateAndMadeOnlyOnce) {
    const fs::path made = folder / "fresh";
    ASSERT_TRUE(makePrivateFolder(made).ok());
    EXPECT_EQ(modeOf(made), 0700u);
    const auto again = makePrivateFolder(made);
    ASSERT_FALSE(again.ok()) << "a folder that exists may be someone else's";
    EXPECT_EQ(again.error(), std::errc::file_exists);
    EXPECT_EQ(makePrivateFolder(folder / "missing" / "inner").error(), std::errc::no_such_file_or_directory);
}

TEST_F(PrivateFolderTest, UniqueFoldersAreNewEachTime) {
    const auto first = makeUniquePrivateFolder(folder, "nimbril-install-");
    const auto second = makeUniquePrivateFolder(folder, "nimbril-install-");
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->parent_path(), folder);
    EXPECT_TRUE(first->filename().string().starts_with("nimbril-install-"));
    EXPECT_EQ(first->filename().string().size(), std::string("nimbril-install-").size() + 6);
    EXPECT_EQ(modeOf(*first), 0700u);
    EXPECT_FALSE(makeUniquePrivateFolder(folder / "missing", "x-").ok());
}

TEST_F(PrivateFolderTest, OnlyTheUsersOwnPrivateFolderIsUsable) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        const char* why;  // empty when usable
    };
    const Case cases[] = {
        {"missing: made", [](const fs::path&) {}, ""},
        {"already private",
         [](const fs::path& at) {
             fs::create_directory(at);
             fs::permissions(at, fs::perms::owner_all);
         },
         ""},
        {"open to others",
         [](const fs::path& at) {
             fs::create_directory(at);
             fs::permissions(at, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
         },
         "others may use it"},
        {"a link", [](const fs::path& at) { fs::create_directory_symlink(at.parent_path(), at); },
         "it is a symbolic link"},
        {"a file", [](const fs::path& at) { writeText(at, "x"); }, "it is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path at = folder / (std::string("case-") + std::to_string(&c - cases));
        c.prepare(at);
        const auto usable = ensureOwnPrivateFolder(at);
        if (std::string(c.why).empty()) {
            EXPECT_TRUE(usable.ok()) << usable.error();
            EXPECT_EQ(modeOf(at), 0700u);
        } else {
            ASSERT_FALSE(usable.ok());
            EXPECT_EQ(usable.error(), c.why);
        }
    }
}

TEST_F(PrivateFolderTest, OwnerOnlyFoldersAreMadeSoAndThoseMadeBeforeTightened) {
    // Missing on the way: each made 0700.
    const fs::path deep = folder / "made" / "on" / "the way";
    ASSERT_TRUE(ensureOwnerOnlyFolder(deep).ok());
    for (const fs::path& made : {folder / "made", folder / "made" / "on", deep}) EXPECT_EQ(modeOf(made), 0700u) << made;

    // Made before with modes others may use: what the owner may do stays, the rest goes.
    const fs::path loose = folder / "loose";
    fs::create_directory(loose);
    fs::permissions(loose, static_cast<fs::perms>(0775));
    ASSERT_TRUE(ensureOwnerOnlyFolder(loose).ok());
    EXPECT_EQ(modeOf(loose), 0700u);
    // Through a link the person made to it, the folder itself.
    const fs::path target = folder / "target";
    fs::create_directory(target);
    fs::permissions(target, static_cast<fs::perms>(0755));
    fs::create_directory_symlink(target, folder / "linked");
    ASSERT_TRUE(ensureOwnerOnlyFolder(folder / "linked").ok());
    EXPECT_EQ(modeOf(target), 0700u);

    // A folder shared by design keeps what it lets others do.
    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, static_cast<fs::perms>(01777));
    ASSERT_TRUE(ensureOwnerOnlyFolder(shared).ok());
    EXPECT_EQ(modeOf(shared), 01777u);

    writeText(folder / "a file", "x");
    EXPECT_EQ(ensureOwnerOnlyFolder(folder / "a file").error(), std::errc::not_a_directory);
    EXPECT_EQ(ensureOwnerOnlyFolder(folder / "a file" / "below").error(), std::errc::not_a_directory);
}

TEST_F(PrivateFolderTest, KeepingToTheOwnerTakesOnlyWhatOthersMayDo) {
    struct Case {
        const char* name;
        unsigned before;
        unsigned after;
    };
    const Case cases[] = {
        {"a store's file", 0644, 0600},  {"written by a group", 0664, 0600},     {"an installed program", 0755, 0700},
        {"already private", 0600, 0600}, {"the owner's own choice", 0400, 0400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / c.name;
        writeText(file, "x");
        fs::permissions(file, static_cast<fs::perms>(c.before));
        keepToOwner(file);
        EXPECT_EQ(modeOf(file), c.after);
    }
    // A link is left as it is, and so is what it points to.
    const fs::path outside = folder / "outside";
    writeText(outside, "x");
    fs::permissions(outside, static_cast<fs::perms>(0644));
    fs::create_symlink(outside, folder / "link");
    keepToOwner(folder / "link");
    EXPECT_EQ(modeOf(outside), 0644u);
}

}  // namespace private_folder_test
}  // namespace nimbril::testing
