#include "app/system/support_paths.h"

#include <fstream>
#include <sys/stat.h>
#include <map>

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/temp_folder.h"

namespace nimbril {
namespace support_paths_test {

namespace fs = std::filesystem;

SupportPaths::EnvironmentLookup environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(SupportPathsRoot, FollowsTheOverrideThenXdgThenHome) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::optional<std::string> profile;
        fs::path expected;
    };
    const Case cases[] = {
        {"home default", {{"HOME", "/home/ann"}}, std::nullopt, "/home/ann/.local/share/Nimbril"},
        {"home with profile", {{"HOME", "/home/ann"}}, "work", "/home/ann/.local/share/Nimbril/Profiles/work"},
        {"XDG data home", {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}}, std::nullopt, "/data/Nimbril"},
        {"relative XDG data home is ignored",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "rel"}},
         std::nullopt,
         "/home/ann/.local/share/Nimbril"},
        {"override wins, no profile folder",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"NIMBRIL_SUPPORT_DIR", "/tmp/n"}},
         "work",
         "/tmp/n"},
        {"override is taken as written", {{"NIMBRIL_SUPPORT_DIR", "/a/~/b"}}, std::nullopt, "/a/~/b"},
        {"relative override starts at the current folder",
         {{"NIMBRIL_SUPPORT_DIR", "~/rel"}},
         std::nullopt,
         fs::current_path() / "~/rel"},
        {"empty override is unset",
         {{"HOME", "/home/ann"}, {"NIMBRIL_SUPPORT_DIR", ""}},
         "work",
         "/home/ann/.local/share/Nimbril/Profiles/work"},
    };
    for (const Case& c : cases) EXPECT_EQ(SupportPaths::root(environment(c.env), c.profile), c.expected) << c.what;
}

TEST(SupportPathsRoot, BaseNeverHasTheProfileFolder) {
    EXPECT_EQ(SupportPaths::base(environment({{"HOME", "/h"}})), "/h/.local/share/Nimbril");
    EXPECT_EQ(SupportPaths::base(environment({{"NIMBRIL_SUPPORT_DIR", "/x"}})), "/x");
}

TEST(SupportPathsRoot, WithoutHomeTheAccountsHomeIsUsed) {
    const fs::path root = SupportPaths::root(environment({}), std::nullopt);
    EXPECT_TRUE(root.is_absolute());
    EXPECT_EQ(root.filename(), "Nimbril");
}

using SupportPathsEnsure = testing::TempFolderTest;

TEST_F(SupportPathsEnsure, CreatesTheStandardFoldersAndIsRepeatable) {
    const fs::path root = folder / "a" / "Nimbril";
    for (int round = 0; round < 2; ++round) {
        const auto result = SupportPaths::ensureDirectoriesExist(root);
        ASSERT_TRUE(result.ok()) << result.error().message();
        EXPECT_EQ(result.value(), root);
        for (const char* name : {"Extensions", "Data", "bin"}) EXPECT_TRUE(fs::is_directory(root / name)) << name;
    }
}

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0u;
}

TEST_F(SupportPathsEnsure, TheFoldersAreTheOwnersAloneAndWhatWasMadeBeforeIsTightened) {
    // Fresh, under a profile: everything made on the way is private too.
    const fs::path fresh = folder / "share" / "Nimbril" / "Profiles" / "work";
    ASSERT_TRUE(SupportPaths::ensureDirectoriesExist(fresh).ok());
    for (const fs::path& made :
         {folder / "share", folder / "share" / "Nimbril", fresh, fresh / "Extensions", fresh / "Data", fresh / "bin"})
        EXPECT_EQ(modeOf(made), 0700u) << made;

    // Left by an earlier version: folders, the stores' files and the installed programs open to others.
    const fs::path root = folder / "Nimbril";
    for (const char* name : {"", "Extensions", "Data", "bin"}) {
        fs::create_directories(root / name);
        fs::permissions(root / name, static_cast<fs::perms>(0755));
    }
    const std::pair<const char*, unsigned> files[] = {
        {"custom-vesks.json", 0600}, {"notes.json", 0600}, {"bin/vesk", 0700}, {"bin/nimbril-hook", 0700}};
    for (const auto& [name, _] : files) {
        std::ofstream(root / name) << "x";
        fs::permissions(root / name, static_cast<fs::perms>(std::string_view(name).starts_with("bin/") ? 0755 : 0644));
    }
    // What a link in the folder points to is not the folder's.
    std::ofstream(folder / "elsewhere") << "x";
    fs::permissions(folder / "elsewhere", static_cast<fs::perms>(0644));
    fs::create_symlink(folder / "elsewhere", root / "link.json");

    ASSERT_TRUE(SupportPaths::ensureDirectoriesExist(root).ok());
    for (const char* name : {"", "Extensions", "Data", "bin"}) EXPECT_EQ(modeOf(root / name), 0700u) << name;
    for (const auto& [name, mode] : files) EXPECT_EQ(modeOf(root / name), mode) << name;
    EXPECT_EQ(modeOf(folder / "elsewhere"), 0644u);
}

TEST_F(SupportPathsEnsure, StopsAtTheFirstFolderThatCannotBeMade) {
    // A file where a parent folder should be fails even for root, unlike permissions.
    std::ofstream(folder / "blocker") << "x";
    const fs::path root = folder / "blocker" / "Nimbril";
    const auto result = SupportPaths::ensureDirectoriesExist(root);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().path, root);
    EXPECT_NE(result.error().message().find("Couldn’t create the folder"), std::string::npos);
    for (const char* name : {"Extensions", "Data", "bin"}) EXPECT_FALSE(fs::exists(root / name)) << name;
    EXPECT_EQ(result.error().advice(root), "Nimbril can't make its support folder " + root.string() +
                                               " (Not a directory). Make it writable, or set NIMBRIL_SUPPORT_DIR to a "
                                               "folder you can write.");
}

// A folder that is there but read-only is as unusable as one that cannot be made: nothing could
// be written in it later (the endpoint file first of all).
TEST_F(SupportPathsEnsure, AFolderThatCannotBeWrittenIsAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
    const fs::path root = folder / "Nimbril";
    ASSERT_TRUE(SupportPaths::ensureDirectoriesExist(root).ok());
    fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = SupportPaths::ensureDirectoriesExist(root);
    fs::permissions(root, fs::perms::owner_all);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().path, root);
    EXPECT_TRUE(result.error().exists);
    EXPECT_EQ(result.error().message(), "Couldn’t write in the folder " + root.string() + ": Permission denied.");
    EXPECT_EQ(result.error().advice(root), "Nimbril can't write in its support folder " + root.string() +
                                               " (Permission denied). Make it writable, or set NIMBRIL_SUPPORT_DIR "
                                               "to a folder you can write.");
}

// A folder that is there on a file system that takes no change (not even of its mode, not even
// from root) is one that cannot be written, not one that cannot be made.
TEST_F(SupportPathsEnsure, AFolderOnAFileSystemThatTakesNoChangeCannotBeWritten) {
    // Root gets as far as a sub-folder; anyone else no further than the folder itself.
    const fs::path root = "/proc";
    const auto result = SupportPaths::ensureDirectoriesExist(root);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().path, ::geteuid() == 0 ? root / "Extensions" : root);
    EXPECT_TRUE(result.error().exists);
    EXPECT_EQ(result.error().advice(root).rfind("Nimbril can't write in its support folder /proc (", 0), 0u)
        << result.error().advice(root);
}

// When the variable names the folder already, the advice is to change it, not to set it.
TEST_F(SupportPathsEnsure, TheAdviceForANamedFolderIsToChangeTheName) {
    const SupportPaths::FolderError error{folder / "Nimbril", std::make_error_code(std::errc::read_only_file_system),
                                          true};
    EXPECT_EQ(error.advice(folder / "Nimbril", true),
              "Nimbril can't write in its support folder " + (folder / "Nimbril").string() +
                  " (Read-only file system). Make it writable, or change NIMBRIL_SUPPORT_DIR, which names it, to a "
                  "folder you can write.");
}

TEST_F(SupportPathsEnsure, AFileInPlaceOfASubFolderIsAnError) {
    const fs::path root = folder / "Nimbril";
    fs::create_directories(root);
    std::ofstream(root / "Data") << "x";
    const auto result = SupportPaths::ensureDirectoriesExist(root);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().path, root / "Data");
    EXPECT_NE(result.error().advice(root).find(" " + root.string() + " (" + (root / "Data").string() + ": "),
              std::string::npos)
        << result.error().advice(root);
    EXPECT_TRUE(fs::is_directory(root / "Extensions"));
    EXPECT_FALSE(fs::exists(root / "bin"));
}

}  // namespace support_paths_test
}  // namespace nimbril
