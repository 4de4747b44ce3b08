#include "app/base/file_bytes.h"

#include <sys/stat.h>

#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace nimbril {
namespace file_bytes_test {

using Kind = FileReadError::Kind;

std::optional<Kind> kindOf(const Result<std::string, FileReadError>& read) {
    if (read.ok()) return std::nullopt;
    return read.error().kind;
}

TEST(FileBytesTest, ReadsAWholeRegularFileUpToTheLimitAndSaysWhyNot) {
    testing::TempFolder folder;
    const auto fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.write("target", "through a link"), folder / "link");
    struct Case {
        std::filesystem::path file;
        std::optional<std::string> bytes;
        std::optional<Kind> failure;
    };
    const Case cases[] = {
        {folder.write("empty", ""), "", std::nullopt},
        {folder.write("at the limit", std::string(16, 'x')), std::string(16, 'x'), std::nullopt},
        {folder.write("binary", std::string("\0\x89PNG\r\n", 7)), std::string("\0\x89PNG\r\n", 7), std::nullopt},
        {folder / "link", "through a link", std::nullopt},
        {folder.write("past the limit", std::string(17, 'x')), std::nullopt, Kind::tooLarge},
        // Nobody writes to the FIFO: opening or reading it would wait for ever.
        {fifo, std::nullopt, Kind::notARegularFile},
        {"/dev/zero", std::nullopt, Kind::notARegularFile},
        {folder.path(), std::nullopt, Kind::notARegularFile},
        {folder / "missing", std::nullopt, Kind::cannotOpen},
    };
    for (const Case& c : cases) {
        const auto read = readFileBytes(c.file, 16);
        EXPECT_EQ(kindOf(read), c.failure) << c.file;
        if (read.ok()) {
            EXPECT_EQ(read.value(), c.bytes) << c.file;
        }
    }
    EXPECT_EQ(readFileBytes(folder / "past the limit", 16).error().reason(), "is larger than 16 bytes");
    EXPECT_EQ(readFileBytes(folder / "missing", 16).error().reason(), "No such file or directory");
    EXPECT_EQ(readFileBytes(fifo, 16).error().reason(), "is not a regular file");
}

TEST(FileBytesTest, ReadsWhatTheKernelsFilesHoldThoughTheySayTheyAreEmpty) {
    const auto cmdline = readFileBytes("/proc/self/cmdline", 1 << 20);
    ASSERT_TRUE(cmdline.ok());
    EXPECT_NE(cmdline.value().find("nimbril_base_tests"), std::string::npos);
    EXPECT_EQ(kindOf(readFileBytes("/proc/self/cmdline", 4)), Kind::tooLarge);
}

TEST(FileBytesTest, TheEndOfAFileIsItsLastBytesOrAllOfAShorterOne) {
    testing::TempFolder folder;
    const auto file = folder.write("log", "first line\nsecond line\n");
    EXPECT_EQ(readFileEnd(file, 12).value(), "second line\n");
    EXPECT_EQ(readFileEnd(file, 1000).value(), "first line\nsecond line\n");
    EXPECT_EQ(readFileEnd(file, 0).value(), "");
    EXPECT_EQ(kindOf(readFileEnd(folder / "missing", 12)), Kind::cannotOpen);
    EXPECT_EQ(kindOf(readFileEnd("/dev/zero", 12)), Kind::notARegularFile);
}

}  // namespace file_bytes_test
}  // namespace nimbril
