#include "app/platform/files/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include "tests/support/result_assertions.h"

namespace nimbril {
namespace atomic_file_test {
namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("nimbril-atomic-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_dir), {})); }
    fs::path m_dir;
};

TEST_F(AtomicFileTest, WritesAndReplacesWithTheGivenMode) {
    const fs::path file = m_dir / "webhook.json";
    ASSERT_TRUE(succeeded(writeFileAtomically(file, "one", 0600)));
    ASSERT_TRUE(succeeded(writeFileAtomically(file, "two", 0600)));
    std::string contents;
    ASSERT_TRUE(readWholeFile(file, contents));
    EXPECT_EQ(contents, "two");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
}

TEST_F(AtomicFileTest, WithoutAModeTheFileIsItsOwnersAlone) {
    const fs::path file = m_dir / "custom-vesks.json";
    // Made before by a version that let others read it: rewritten private.
    ASSERT_TRUE(succeeded(writeFileAtomically(file, "old", 0644)));
    ASSERT_TRUE(succeeded(writeFileAtomically(file, "new")));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, LinkStaysALinkAndItsTargetIsReplaced) {
    const fs::path target = m_dir / "real.json";
    const fs::path link = m_dir / "settings.json";
    ASSERT_TRUE(succeeded(writeFileAtomically(target, "old")));
    fs::create_symlink("real.json", link);
    ASSERT_TRUE(succeeded(writeFileAtomically(link, "new")));
    EXPECT_TRUE(fs::is_symlink(link));
    std::string contents;
    ASSERT_TRUE(readWholeFile(target, contents));
    EXPECT_EQ(contents, "new");
}

TEST_F(AtomicFileTest, FailureLeavesTheOldFileAndNoTemporary) {
    // A folder where the file should be: the rename fails, as a permission failure would.
    const fs::path blocked = m_dir / "layout.json";
    fs::create_directories(blocked / "inside");
    auto written = writeFileAtomically(blocked, "x");
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error(), "");
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(entries(), 1u);
    EXPECT_FALSE(writeFileAtomically(m_dir / "missing" / "file.json", "x").ok());
}

TEST_F(AtomicFileTest, ReadingAMissingFileOrAFolderFails) {
    fs::create_directories(m_dir / "folder");
    for (const fs::path& path : {m_dir / "absent", m_dir / "folder"}) {
        SCOPED_TRACE(path.string());
        std::string contents = "kept";
        EXPECT_FALSE(readWholeFile(path, contents));
        EXPECT_EQ(contents, "kept");
    }
}

TEST_F(AtomicFileTest, ReadsWholeFilesOfAnySize) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{200 * 1024 + 3}}) {
        SCOPED_TRACE(size);
        std::string written(size, '\0');
        for (std::size_t i = 0; i < size; ++i) written[i] = static_cast<char>(i % 251);
        ASSERT_TRUE(writeFileAtomically(m_dir / "file", written).ok());
        std::string contents = "old";
        ASSERT_TRUE(readWholeFile(m_dir / "file", contents));
        EXPECT_EQ(contents, written);
    }
}

TEST_F(AtomicFileTest, EachUnreadableFileIsKeptAsideUnderANameOfItsOwn) {
    const fs::path file = m_dir / "list.json";
    const char* versions[] = {"first", "second", "third"};
    for (const char* text : versions) {
        ASSERT_TRUE(writeFileAtomically(file, text).ok());
        ASSERT_TRUE(setUnreadableAside(file).ok()) << text;
        EXPECT_FALSE(fs::exists(file)) << text;
    }
    const struct {
        const char* name;
        const char* text;
    } kept[] = {
        {"list.unreadable.json", "first"}, {"list.unreadable-2.json", "second"}, {"list.unreadable-3.json", "third"}};
    for (const auto& k : kept) {
        std::string contents;
        ASSERT_TRUE(readWholeFile(m_dir / k.name, contents)) << k.name;
        EXPECT_EQ(contents, k.text) << k.name;
    }
    // A file already gone counts as kept; nothing new appears.
    const auto gone = setUnreadableAside(file);
    ASSERT_TRUE(gone.ok());
    EXPECT_FALSE(gone->has_value());
    EXPECT_EQ(entries(), 3u);
}

// A copy of what was read goes to the first free name, the file staying where it is; the same
// bytes found again are not copied twice, and other bytes are copied beside them.
TEST_F(AtomicFileTest, ACopyOfAnUnreadableFileTakesTheFirstFreeNameOnce) {
    const fs::path file = m_dir / "layout.json";
    const struct {
        std::string text;
        const char* keptAs;
    } steps[] = {{"{broken", "layout.unreadable.json"},
                 {"{broken", "layout.unreadable.json"},
                 {"{broken too", "layout.unreadable-2.json"},
                 {"{broken", "layout.unreadable.json"}};
    for (const auto& step : steps) {
        ASSERT_TRUE(writeFileAtomically(file, step.text).ok());
        const auto copied = setUnreadableAside(file, std::string_view(step.text));
        ASSERT_TRUE(copied.ok()) << copied.error();
        ASSERT_TRUE(copied->has_value());
        EXPECT_EQ(**copied, m_dir / step.keptAs) << step.text;
        std::string contents;
        ASSERT_TRUE(readWholeFile(file, contents));
        EXPECT_EQ(contents, step.text) << "the file stays where it is";
    }
    std::string contents;
    ASSERT_TRUE(readWholeFile(m_dir / "layout.unreadable.json", contents));
    EXPECT_EQ(contents, "{broken");
    ASSERT_TRUE(readWholeFile(m_dir / "layout.unreadable-2.json", contents));
    EXPECT_EQ(contents, "{broken too");
    EXPECT_EQ(entries(), 3u) << "and no temporary file is left";
}

}  // namespace atomic_file_test
}  // namespace nimbril
