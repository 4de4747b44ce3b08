#include "app/platform/files/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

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

// Both ways of setting a file aside keep each damage once: the same bytes found again add no
// copy, also where the person removed an earlier one, and other bytes take the first free name
// beside every earlier copy. Only the set-aside names count: the person's own file of the same
// bytes, a look-alike name and a link to such a file are neither taken for a copy nor touched.
TEST_F(AtomicFileTest, TheSameDamageIsSetAsideOnceAndEveryEarlierCopyStays) {
    for (const bool moved : {true, false}) {
        SCOPED_TRACE(moved ? "moved aside whole" : "copied aside");
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        const fs::path file = m_dir / "list.json";
        const std::string first = "{first";
        const std::string second = "{second";
        // The person's own files beside the ones to come.
        ASSERT_TRUE(writeFileAtomically(m_dir / "list.backup.json", first).ok());
        ASSERT_TRUE(writeFileAtomically(m_dir / "list.unreadable-02.json", first).ok());
        ASSERT_TRUE(writeFileAtomically(m_dir / "list.unreadable-2.txt", first).ok());
        fs::create_symlink("list.backup.json", m_dir / "list.unreadable-7.json");
        const std::map<std::string, std::string> theirs = {{"list.backup.json", first},
                                                           {"list.unreadable-02.json", first},
                                                           {"list.unreadable-2.txt", first},
                                                           {"list.unreadable-7.json", first}};
        const struct {
            std::string text;
            const char* keptAs;
            const char* removedBefore;  // a copy the person removed before this damage
        } steps[] = {
            {first, "list.unreadable.json", nullptr},
            {first, "list.unreadable.json", nullptr},
            {second, "list.unreadable-2.json", nullptr},
            {first, "list.unreadable.json", nullptr},
            {second, "list.unreadable-2.json", "list.unreadable.json"},
            {first, "list.unreadable.json", nullptr},
            {std::string(200'000, 'x') + "1", "list.unreadable-3.json", nullptr},
            {std::string(200'000, 'x') + "2", "list.unreadable-4.json", nullptr},
            {std::string(200'000, 'x') + "1", "list.unreadable-3.json", nullptr},
        };
        std::map<std::string, std::string> kept;
        for (const auto& step : steps) {
            if (step.removedBefore) {
                fs::remove(m_dir / step.removedBefore);
                kept.erase(step.removedBefore);
            }
            ASSERT_TRUE(writeFileAtomically(file, step.text).ok());
            const auto aside = moved ? setUnreadableAside(file) : setUnreadableAside(file, std::string_view(step.text));
            ASSERT_TRUE(aside.ok()) << aside.error();
            ASSERT_TRUE(aside->has_value());
            EXPECT_EQ(**aside, m_dir / step.keptAs) << step.keptAs;
            EXPECT_EQ(fs::exists(file), !moved);
            kept[step.keptAs] = step.text;

            std::map<std::string, std::string> found;
            for (const auto& entry : fs::directory_iterator(m_dir)) {
                const std::string name = entry.path().filename().string();
                if (name == "list.json") continue;
                std::string contents;
                EXPECT_TRUE(readWholeFile(entry.path(), contents)) << name;
                found[name] = contents;
            }
            std::map<std::string, std::string> expected = theirs;
            expected.insert(kept.begin(), kept.end());
            EXPECT_EQ(found, expected) << "after keeping " << step.keptAs;
        }
        EXPECT_TRUE(fs::is_symlink(m_dir / "list.unreadable-7.json"));
    }
}

// What is set aside again is compared by its bytes alone: a copy the person may not read, or
// something other than a regular file under a set-aside name (a folder, a FIFO), is never taken
// to hold them.
TEST_F(AtomicFileTest, OnlyARegularFileThatReadsCanHoldTheSameDamage) {
    const fs::path file = m_dir / "kept.json";
    // Never opened to wait for a writer.
    ASSERT_EQ(::mkfifo((m_dir / "kept.unreadable-9.json").c_str(), 0600), 0);
    ASSERT_TRUE(writeFileAtomically(file, "x").ok());
    ASSERT_TRUE(setUnreadableAside(file).ok());
    fs::remove(m_dir / "kept.unreadable.json");
    fs::create_directory(m_dir / "kept.unreadable.json");
    ASSERT_TRUE(writeFileAtomically(file, "x").ok());
    const auto aside = setUnreadableAside(file);
    ASSERT_TRUE(aside.ok() && aside->has_value());
    EXPECT_EQ(**aside, m_dir / "kept.unreadable-2.json");
    if (::geteuid() != 0) {
        fs::permissions(m_dir / "kept.unreadable-2.json", fs::perms::none);
        ASSERT_TRUE(writeFileAtomically(file, "x").ok());
        const auto again = setUnreadableAside(file);
        fs::permissions(m_dir / "kept.unreadable-2.json", fs::perms::owner_read);
        ASSERT_TRUE(again.ok() && again->has_value());
        EXPECT_EQ(**again, m_dir / "kept.unreadable-3.json");
    }
}

}  // namespace atomic_file_test
}  // namespace nimbril
