#include "app/platform/archives/libarchive_zip_unpacker.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/platform/archives/archive_path.h"
#include "tests/runtime/zip_archives.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace zip_unpacking_test {

namespace fs = std::filesystem;
using Type = ArchiveItem::Type;

constexpr UnpackLimits kRoomy{100, 1 << 20};

Result<void, UnpackError> unpackZip(std::string_view zip, const fs::path& into, const UnpackLimits& limits) {
    return LibarchiveZipUnpacker().unpack(zip, into, limits);
}

class ZipUnpacking : public TempFolderTest {
protected:
    fs::path into() const { return folder / "into"; }
    void SetUp() override { fs::create_directory(into()); }
};

TEST(ArchivePath, OnlyPathsThatStayInsideTheFolderPass) {
    struct Case {
        std::string path;
        bool inside;
    };
    const Case cases[] = {
        {"a/b.js", true}, {"a..b", true},  {"a/.../b", true}, {"./a", true},
        {"a//b", true},   {"/x", false},   {"a\\b", false},   {"a/../b", false},
        {"../a", false},  {"a/..", false}, {"..", false},     {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(staysInsideFolder(c.path), c.inside) << c.path;
}

TEST_F(ZipUnpacking, WritesFilesAndFoldersWithPlainPermissions) {
    const std::string zip = writeZip({
        {"pkg/", "", Type::folder, 0755},
        {"pkg/package.json", "{}", Type::file, 06644},
        {"pkg/bin/tool", "#!/bin/sh\n", Type::file, 04755},
    });
    ASSERT_TRUE(succeeded(unpackZip(zip, into(), kRoomy)));
    EXPECT_EQ(readText(into() / "pkg" / "package.json"), "{}");
    struct stat info {};
    ASSERT_EQ(::stat((into() / "pkg" / "bin" / "tool").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & (S_ISUID | S_ISGID | S_ISVTX), 0u);
    EXPECT_NE(info.st_mode & S_IXUSR, 0u);
    ASSERT_EQ(::stat((into() / "pkg" / "package.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & (S_ISUID | S_ISGID | S_IXUSR), 0u);
}

TEST_F(ZipUnpacking, RefusesLinksAndPathsThatLeaveTheFolder) {
    struct Case {
        const char* name;
        std::vector<ArchiveItem> items;
    };
    const Case cases[] = {
        {"a link", {{"a.js", "x"}, {"link", "/etc/passwd", Type::link}}},
        {"a climb out", {{"../outside.js", "x"}}},
        {"an absolute path", {{(fs::path(::testing::TempDir()) / "nimbril-absolute.js").string(), "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(into());
        fs::create_directory(into());
        EXPECT_FALSE(unpackZip(writeZip(c.items), into(), kRoomy).ok());
        EXPECT_FALSE(fs::exists(folder / "outside.js"));
        EXPECT_FALSE(fs::exists(fs::path(::testing::TempDir()) / "nimbril-absolute.js"));
        EXPECT_FALSE(fs::is_symlink(into() / "link"));
    }
}

TEST_F(ZipUnpacking, ALinkMadeOnAnotherSystemNeverBecomesALink) {
    std::string zip = writeZip({{"package.json", "{}"}, {"dist", "/etc", Type::link}});
    // The packer's own system, 19, is one the directory check takes for "not Unix".
    const std::size_t header = centralHeaderOffsets(zip).at(1);
    ASSERT_EQ(zip.at(header + 5), 3);
    zip.at(header + 5) = 19;
    // Refused, or written as the plain file its host system makes of it: never a link.
    const bool unpacked = unpackZip(zip, into(), kRoomy).ok();
    EXPECT_FALSE(fs::is_symlink(into() / "dist"));
    if (unpacked) {
        EXPECT_TRUE(fs::is_regular_file(into() / "dist"));
    }
}

TEST_F(ZipUnpacking, CountsEntriesAndBytesWhileWritingWhateverTheHeadersSay) {
    const std::string big(5000, 'a');
    std::string lying = writeZip({{"a.js", big}, {"b.js", big}});
    // Both the local and the central headers claim ten bytes each.
    for (std::size_t header : centralHeaderOffsets(lying)) patchLittleEndian(lying, header + 24, 10, 4);
    for (std::size_t at = lying.find("PK\x03\x04"); at != std::string::npos; at = lying.find("PK\x03\x04", at + 4))
        patchLittleEndian(lying, at + 22, 10, 4);
    EXPECT_FALSE(unpackZip(lying, into(), UnpackLimits{10, 3000}).ok());
    // Stopped before the bytes past the limit were written.
    EXPECT_LE(fs::exists(into() / "a.js") ? fs::file_size(into() / "a.js") : 0, 3000u);

    fs::remove_all(into());
    fs::create_directory(into());
    auto tooMuch = unpackZip(writeZip({{"a.js", big}}), into(), UnpackLimits{10, 4999});
    ASSERT_FALSE(tooMuch.ok());
    EXPECT_EQ(tooMuch.error().reason, "it unpacks to more than allowed");
    EXPECT_LE(fs::exists(into() / "a.js") ? fs::file_size(into() / "a.js") : 0, 4999u);
    EXPECT_TRUE(succeeded(unpackZip(writeZip({{"a.js", big}}), into(), UnpackLimits{10, 5000})));

    fs::remove_all(into());
    fs::create_directory(into());
    auto tooMany = unpackZip(writeZip({{"a", "1"}, {"b", "2"}, {"c", "3"}}), into(), UnpackLimits{2, 8000});
    ASSERT_FALSE(tooMany.ok());
    EXPECT_EQ(tooMany.error().reason, "it holds more entries than allowed");
    EXPECT_TRUE(succeeded(unpackZip(writeZip({{"a", "1"}, {"b", "2"}}), into(), UnpackLimits{2, 2})));
}

TEST_F(ZipUnpacking, WhatIsNoZipDoesNotUnpack) {
    EXPECT_FALSE(unpackZip("not a zip at all, just text", into(), kRoomy).ok());
    EXPECT_FALSE(unpackZip(writeZip({{"a", "1"}}), folder / "missing", kRoomy).ok());
}

}  // namespace zip_unpacking_test
}  // namespace nimbril::testing
