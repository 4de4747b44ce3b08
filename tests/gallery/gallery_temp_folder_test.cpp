#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/gallery/gallery_temp_folder.h"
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
    EXPECT_EQ(folder.value(), expectedFolder(root));
    EXPECT_EQ(modeOf(folder.value()), 0700u);
    // A second use finds the same folder.
    EXPECT_TRUE(GalleryTempFolder::ensure(root.path().string()).ok());

    auto file = GalleryTempFolder::write(root.path().string(), "nimbril-gallery-sample.txt", "hello");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(testing::readText(file.value()), "hello");
    EXPECT_EQ(modeOf(file.value()), 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.value()), {}), 1);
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

// A run's end takes the folder and its samples away, a nested folder too; a link planted in its
// place, and a folder that holds the run's own pictures, stay with what they point to.
TEST(GalleryTempFolder, GoesAtTheRunsEndButNeverThroughALinkNorWithThePictures) {
    {
        testing::TempFolder root;
        ASSERT_TRUE(GalleryTempFolder::write(root.path().string(), "sample.png", "data").ok());
        std::filesystem::create_directory(expectedFolder(root) / "qr");
        testing::writeText(expectedFolder(root) / "qr" / "Poster.png", "x");
        GalleryTempFolder::remove(root.path().string(), root.path() / "out");
        EXPECT_FALSE(std::filesystem::exists(expectedFolder(root)));
        EXPECT_TRUE(std::filesystem::exists(root.path()));
    }
    {
        testing::TempFolder root;
        std::filesystem::create_directory(root.path() / "elsewhere");
        testing::writeText(root.path() / "elsewhere" / "keep.txt", "mine");
        std::filesystem::create_directory_symlink(root.path() / "elsewhere", expectedFolder(root));
        GalleryTempFolder::remove(root.path().string(), root.path() / "out");
        EXPECT_TRUE(std::filesystem::is_symlink(expectedFolder(root)));
        EXPECT_EQ(testing::readText(root.path() / "elsewhere" / "keep.txt"), "mine");
    }
    {
        testing::TempFolder root;
        ASSERT_TRUE(GalleryTempFolder::write(root.path().string(), "sample.png", "data").ok());
        const std::filesystem::path pictures = expectedFolder(root) / "out";
        std::filesystem::create_directory(pictures);
        testing::writeText(pictures / "00-hidden.png", "png");
        GalleryTempFolder::remove(root.path().string(), pictures);
        EXPECT_TRUE(std::filesystem::exists(pictures / "00-hidden.png"));
        // Nor when the run's pictures are the folder itself.
        GalleryTempFolder::remove(root.path().string(), expectedFolder(root));
        EXPECT_TRUE(std::filesystem::exists(pictures / "00-hidden.png"));
    }
}

}  // namespace gallery_temp_folder_test
}  // namespace nimbril
