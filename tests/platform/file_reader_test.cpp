#include "app/platform/files/file_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace nimbril {
namespace file_reader_test {

namespace fs = std::filesystem;

class BoundedFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("nimbril-files-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path folder;
    BoundedFileReader reader{16};
};

TEST_F(BoundedFileReaderTest, ReadsRegularFilesUpToTheLimit) {
    struct Case {
        const char* what;
        std::string bytes;
        bool read;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"small", "cover", true},
        {"at the limit", std::string(16, 'x'), true},
        {"past the limit", std::string(17, 'x'), false},
        {"binary", std::string("\0\x89PNG\r\n", 7), true},
    };
    for (const Case& c : cases) {
        const std::string path = write(c.what, c.bytes);
        const auto bytes = reader.read(path);
        ASSERT_EQ(bytes.has_value(), c.read) << c.what;
        if (bytes) {
            EXPECT_EQ(*bytes, c.bytes) << c.what;
        }
    }
}

TEST_F(BoundedFileReaderTest, RefusesWhatIsNoRegularFileWithoutBlocking) {
    const std::string fifo = (folder / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string target = write("target", "through a link");
    fs::create_symlink(target, folder / "link");

    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(reader.read(fifo)) << "nobody writes to it: reading would wait for ever";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(reader.read("/dev/null"));
    EXPECT_FALSE(reader.read("/dev/zero"));
    EXPECT_FALSE(reader.read(folder.string()));
    EXPECT_FALSE(reader.read((folder / "missing").string()));
    EXPECT_FALSE(reader.read(""));
    EXPECT_EQ(reader.read((folder / "link").string()), std::optional<std::string>("through a link"));
}

TEST(FakeFileReaderTest, CountsReadsOfEveryPath) {
    FakeFileReader files;
    files.put("/a", "bytes");
    EXPECT_EQ(files.read("/a"), std::optional<std::string>("bytes"));
    EXPECT_EQ(files.read("/b"), std::nullopt);
    files.remove("/a");
    EXPECT_EQ(files.read("/a"), std::nullopt);
    EXPECT_EQ(files.reads("/a"), 2);
    EXPECT_EQ(files.reads("/b"), 1);
}

}  // namespace file_reader_test
}  // namespace nimbril
