#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "app/gallery/gallery_temp_folder.h"
#include "tests/support/held_leftovers.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace gallery_temp_folder_test {

std::filesystem::path expectedFolder(const testing::TempFolder& root) {
    return root.path() / ("nimbril-gallery-" + std::to_string(::geteuid()));
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 0777;
}

TEST(GalleryTempFolder, IsMadePrivateForTheUserAndFilesGoInByRename) {
    testing::TempFolder root;
    auto folder = GalleryTempFolder::ensure(root.path().string());
    ASSERT_TRUE(folder.ok()) << folder.error();
    // The run's own folder, inside the user's.
    EXPECT_EQ(folder.value().parent_path(), expectedFolder(root));
    EXPECT_EQ(folder.value().filename().string().rfind("run-", 0), 0u) << folder.value();
    EXPECT_EQ(modeOf(expectedFolder(root)), 0700u);
    EXPECT_EQ(modeOf(folder.value()), 0700u);
    EXPECT_EQ(GalleryTempFolder::shared(root.path().string()).value(), expectedFolder(root));
    // A second use finds the same folder.
    EXPECT_EQ(GalleryTempFolder::ensure(root.path().string()).value(), folder.value());

    auto file = GalleryTempFolder::write(root.path().string(), "nimbril-gallery-sample.txt", "hello");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file.value().parent_path(), folder.value());
    EXPECT_EQ(testing::readText(file.value()), "hello");
    EXPECT_EQ(modeOf(file.value()), 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.value()), {}), 1);

    // Removed behind the run's back: made anew rather than written into a missing folder.
    std::filesystem::remove_all(folder.value());
    auto again = GalleryTempFolder::ensure(root.path().string());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_TRUE(std::filesystem::is_directory(again.value()));
    GalleryTempFolder::remove(root.path().string(), root.path() / "out");
}

TEST(GalleryTempFolder, RefusesWhatOthersCouldHavePlanted) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&, const std::filesystem::path&)> plant;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a link to another folder",
         [](const auto& root, const auto& at) {
             std::filesystem::create_directory(root / "elsewhere");
             ::chmod((root / "elsewhere").c_str(), 0700);
             std::filesystem::create_directory_symlink(root / "elsewhere", at);
         },
         "symbolic link"},
        {"a file", [](const auto&, const auto& at) { testing::writeText(at, "x"); }, "not a folder"},
        {"an open folder",
         [](const auto&, const auto& at) {
             std::filesystem::create_directory(at);
             ::chmod(at.c_str(), 0777);
         },
         "others may use it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder root;
        c.plant(root.path(), expectedFolder(root));
        auto folder = GalleryTempFolder::ensure(root.path().string());
        ASSERT_FALSE(folder.ok());
        EXPECT_NE(folder.error().find(c.reason), std::string::npos) << folder.error();
        EXPECT_FALSE(GalleryTempFolder::write(root.path().string(), "x.png", "data").ok());
    }
}

TEST(GalleryTempFolder, NamesMustStayInsideTheFolder) {
    testing::TempFolder root;
    for (const char* name : {"", ".", "..", "../escape", "a/b"})
        EXPECT_FALSE(GalleryTempFolder::write(root.path().string(), name, "x").ok()) << name;
    EXPECT_FALSE(std::filesystem::exists(root.path() / "escape"));
}

// A run's end takes its own folder away, a nested folder too, and leaves the user's folder with
// what others made in it; a link planted in the user's folder's place, and a run folder that
// holds the run's own pictures, stay with what they hold.
TEST(GalleryTempFolder, GoesAtTheRunsEndButNeverThroughALinkNorWithThePictures) {
    {
        testing::TempFolder root;
        ASSERT_TRUE(GalleryTempFolder::write(root.path().string(), "sample.png", "data").ok());
        const std::filesystem::path run = GalleryTempFolder::ensure(root.path().string()).value();
        std::filesystem::create_directory(run / "qr");
        testing::writeText(run / "qr" / "Poster.png", "x");
        // Another run's folder and the shared originals.
        testing::writeText(expectedFolder(root) / "run-other" / "Poster.png", "theirs");
        testing::writeText(expectedFolder(root) / "files" / "originals-v1" / ".done", "");
        GalleryTempFolder::remove(root.path().string(), root.path() / "out");
        EXPECT_FALSE(std::filesystem::exists(run));
        EXPECT_EQ(testing::readText(expectedFolder(root) / "run-other" / "Poster.png"), "theirs");
        EXPECT_TRUE(std::filesystem::exists(expectedFolder(root) / "files" / "originals-v1" / ".done"));
        // A second end removes nothing more.
        GalleryTempFolder::remove(root.path().string(), root.path() / "out");
        EXPECT_TRUE(std::filesystem::exists(expectedFolder(root) / "run-other"));
    }
    {
        testing::TempFolder root;
        ASSERT_TRUE(GalleryTempFolder::write(root.path().string(), "sample.png", "data").ok());
        const std::filesystem::path run = GalleryTempFolder::ensure(root.path().string()).value();
        // The user's folder swapped for a link to elsewhere while the run drew.
        std::filesystem::rename(expectedFolder(root), root.path() / "moved");
        std::filesystem::create_directory(root.path() / "elsewhere");
        std::filesystem::create_directory(root.path() / "elsewhere" / run.filename());
        testing::writeText(root.path() / "elsewhere" / run.filename() / "keep.txt", "mine");
        std::filesystem::create_directory_symlink(root.path() / "elsewhere", expectedFolder(root));
        GalleryTempFolder::remove(root.path().string(), root.path() / "out");
        EXPECT_TRUE(std::filesystem::is_symlink(expectedFolder(root)));
        EXPECT_EQ(testing::readText(root.path() / "elsewhere" / run.filename() / "keep.txt"), "mine");
    }
    {
        testing::TempFolder root;
        ASSERT_TRUE(GalleryTempFolder::write(root.path().string(), "sample.png", "data").ok());
        const std::filesystem::path pictures = GalleryTempFolder::ensure(root.path().string()).value() / "out";
        std::filesystem::create_directory(pictures);
        testing::writeText(pictures / "00-hidden.png", "png");
        GalleryTempFolder::remove(root.path().string(), pictures);
        EXPECT_TRUE(std::filesystem::exists(pictures / "00-hidden.png"));
    }
}

// A render's start takes away the folders of runs that ended without removing theirs (killed),
// with what older makers of the originals left, and keeps those of runs still going (this one and
// another), the shared originals and whatever else stands there.
TEST(GalleryTempFolder, ARendersStartSweepsWhatEndedRunsLeft) {
    testing::TempFolder root;
    const std::string temporary = root.path().string();
    const std::filesystem::path user = expectedFolder(root);
    const std::filesystem::path own = GalleryTempFolder::ensure(temporary).value();
    testing::writeText(user / "run-Ab12Cd" / "files" / "scenes" / "F11" / "IMG_4821.heic", "a killed run's");
    testing::writeText(user / "run-Ef34Gh" / "files" / "originals-making-Ij56Kl" / "Logo.png", "killed making");
    testing::writeText(user / "files" / "originals-making-Mn78Op" / "Logo.png", "an older maker's");
    testing::writeText(user / "files" / "originals-old-Qr90St" / "set" / ".done", "");
    testing::writeText(user / "files" / "originals-v1" / ".done", "");
    std::filesystem::create_directory(user / "run-Uv12Wx");
    testing::HoldingProcess running(user / "run-Uv12Wx");
    ASSERT_TRUE(running.holds());
    std::filesystem::create_directory(user / "run-other");

    GalleryTempFolder::sweep(temporary);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(user))
        left.insert(std::filesystem::relative(entry.path(), user).string());
    EXPECT_EQ(left, (std::set<std::string>{own.filename().string(), "run-Uv12Wx", "run-other", "files",
                                           "files/originals-v1", "files/originals-v1/.done"}));
    GalleryTempFolder::remove(temporary, root.path() / "out");

    // A render that never made the user's folder makes none to sweep.
    testing::TempFolder fresh;
    GalleryTempFolder::sweep(fresh.path().string());
    EXPECT_FALSE(std::filesystem::exists(expectedFolder(fresh)));
}

}  // namespace gallery_temp_folder_test
}  // namespace nimbril
