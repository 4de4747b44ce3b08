#include "app/runtime/zip_directory.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/runtime/zip_bytes.h"
#include "tests/support/result_assertions.h"

namespace nimbril::testing {
namespace zip_directory_test {

using Kind = ExtensionInstallFailure::Kind;

constexpr const char* kName = "weather.nimbril";

ExtensionInstallFailure failureOf(const std::string& bytes) {
    auto read = ZipDirectory::entries(bytes, kName);
    EXPECT_FALSE(read.ok());
    return read.ok() ? ExtensionInstallFailure{} : read.error();
}

TEST(ZipDirectory, ReadsNamesSizesAndLinksInDirectoryOrder) {
    const std::string bytes = zipBytes(
        {
            {"package.json", 120},
            {"dist/index.js", 4'000'000'000u, 3, ZipHeader::kRegularFile, "extra", "a comment"},
            {"dist/link", 9, 3, ZipHeader::kSymbolicLink},
        },
        {.before = std::string(37, 'x')});
    auto read = ZipDirectory::entries(bytes, kName);
    ASSERT_TRUE(succeeded(read));
    const std::vector<ZipDirectory::Entry> expected{
        {"package.json", 120, false}, {"dist/index.js", 4'000'000'000u, false}, {"dist/link", 9, true}};
    EXPECT_EQ(*read, expected);
}

TEST(ZipDirectory, ALinkIsAUnixSymbolicLinkOnly) {
    struct Case {
        const char* name;
        std::uint8_t madeBy;
        std::uint32_t attributes;
        bool isLink;
    };
    const Case cases[] = {
        {"unix link", 3, ZipHeader::kSymbolicLink, true},
        {"unix link type with other mode bits", 3, 0xA0000000u, true},
        {"unix regular file", 3, ZipHeader::kRegularFile, false},
        {"unix socket (0xC) is not a link", 3, 0140755u << 16, false},
        {"link mode from MS-DOS", 0, ZipHeader::kSymbolicLink, false},
        {"link mode from another system", 19, ZipHeader::kSymbolicLink, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = ZipDirectory::entries(zipBytes({{"x", 1, c.madeBy, c.attributes}}), kName);
        ASSERT_TRUE(succeeded(read));
        ASSERT_EQ(read->size(), 1u);
        EXPECT_EQ(read->front().isLink, c.isLink);
    }
}

TEST(ZipDirectory, WithoutAnEndRecordNearTheEndItIsNoExtensionFile) {
    const std::string record = zipBytes({{"a", 1}});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"shorter than a record", record.substr(record.size() - 21)},
        {"no signature", std::string(500, 'P')},
        // The record itself 65,558 bytes from the end: one byte past the span searched.
        {"record beyond the span", zipBytes({{"a", 1}}, {.comment = std::string(65'536, 'c')})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.bytes),
                  (ExtensionInstallFailure{Kind::notAnExtension, "“weather.nimbril” isn’t a Nimbril extension file."}));
    }
}

TEST(ZipDirectory, TheRecordIsFoundAtTheFarEndOfTheSpanAndNearestTheEndFirst) {
    // The longest comment the format allows puts the record exactly 65,557 bytes from the end.
    auto farthest = ZipDirectory::entries(zipBytes({{"a", 1}}, {.comment = std::string(65'535, 'c')}), kName);
    ASSERT_TRUE(succeeded(farthest));
    EXPECT_EQ(farthest->size(), 1u);

    // A second record inside the comment is nearer the end, and it declares nothing.
    const std::string decoy = endRecord(0, 0, 0);
    auto nearest = ZipDirectory::entries(zipBytes({{"a", 1}}, {.comment = decoy}), kName);
    ASSERT_TRUE(succeeded(nearest));
    EXPECT_TRUE(nearest->empty());
}

TEST(ZipDirectory, AHeaderOrNameCutOffOrMisplacedIsDamaged) {
    const std::string good = zipBytes({{"package.json", 10}});
    std::string wrongSignature = good;
    wrongSignature[3] = '\x03';
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"more headers declared than present", zipBytes({{"a", 1}}, {.declaredCount = 2})},
        {"directory offset past the end", zipBytes({{"a", 1}}, {.directoryOffset = 0xFFFFFFF0u})},
        {"directory offset inside the end record", zipBytes({{"a", 1}}, {.directoryOffset = 60})},
        {"wrong signature", wrongSignature},
        // A whole header whose name would run past the end of the data.
        {"name past the end", centralHeader({std::string(100, 'n'), 1}).substr(0, 46) + endRecord(1, 46, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.bytes), (ExtensionInstallFailure{Kind::unreadable, "“weather.nimbril” is damaged."}));
    }
}

TEST(ZipDirectory, ALargeArchiveIsReadFromItsSixtyFourBitRecords) {
    // Behind the 64-bit records the end record holds only the values that send a reader there.
    const std::vector<ZipHeader> headers{{"package.json", 120},
                                         {.name = "dist/huge.bin", .extra = "tail", .size64 = 5'000'000'000u},
                                         {.name = "dist/also.bin", .size64 = 7}};
    auto read = ZipDirectory::entries(zipBytes(headers, {.before = std::string(41, 'x'), .zip64 = true}), kName);
    ASSERT_TRUE(succeeded(read));
    const std::vector<ZipDirectory::Entry> expected{
        {"package.json", 120, false}, {"dist/huge.bin", 5'000'000'000u, false}, {"dist/also.bin", 7, false}};
    EXPECT_EQ(*read, expected);

    // A size that says it is in the extra field, with no such field, is as large as it can say.
    auto missing = ZipDirectory::entries(zipBytes({{"big", 0xFFFFFFFFu}}, {.zip64 = true}), kName);
    ASSERT_TRUE(succeeded(missing));
    EXPECT_EQ(missing->front().uncompressedSize, 0xFFFFFFFFu);
}

TEST(ZipDirectory, SixtyFourBitRecordsThatDoNotHoldAreDamaged) {
    std::string misplaced = zipBytes({{"a", 1}}, {.zip64 = true});
    // The locator's offset of the 64-bit record, 20 + 22 bytes from the end, pointed past the end.
    misplaced[misplaced.size() - 22 - 20 + 8 + 7] = '\x7F';
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        // Read header by header, a count of 2^62 stops at the first header that is not there.
        {"a count far beyond the bytes", zipBytes({{"a", 1}}, {.zip64 = true, .count64 = 1ull << 62})},
        {"a record the locator misplaces", misplaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.bytes), (ExtensionInstallFailure{Kind::unreadable, "“weather.nimbril” is damaged."}));
    }
}

TEST(ZipDirectory, NamesAreUtf8WithReplacementsAndZeroEntriesAreAnEmptyList) {
    auto read = ZipDirectory::entries(zipBytes({{"caf\xC3\xA9/\xFF.js", 1}}), kName);
    ASSERT_TRUE(succeeded(read));
    EXPECT_EQ(read->front().name, "café/\xEF\xBF\xBD.js");

    auto none = ZipDirectory::entries(zipBytes({}), kName);
    ASSERT_TRUE(succeeded(none));
    EXPECT_TRUE(none->empty());
}

TEST(ZipDirectory, CutOrScrambledBytesAreRefusedAsDamagedOrForeign) {
    const std::string sound = zipBytes({{"package.json", 10, 3, ZipHeader::kRegularFile, "extra", "comment"},
                                        {"dist/index.js", 20},
                                        {"dist/link", 3, 3, ZipHeader::kSymbolicLink}},
                                       {.before = std::string(64, 'L'), .comment = "archive comment"});
    auto isReadingFailure = [](const ExtensionInstallFailure& failure) {
        return failure.kind == Kind::unreadable || failure.kind == Kind::notAnExtension;
    };
    for (std::size_t length = 0; length < sound.size(); ++length) {
        auto read = ZipDirectory::entries(std::string_view(sound).substr(0, length), kName);
        if (!read.ok()) {
            EXPECT_TRUE(isReadingFailure(read.error())) << length;
        }
    }
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = sound;
        for (int flips = 1 + round % 4; flips > 0; --flips)
            bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
        // Whatever the bytes say, the reader stays inside them and fails only as a reader.
        auto read = ZipDirectory::entries(bytes, kName);
        if (!read.ok()) {
            EXPECT_TRUE(isReadingFailure(read.error())) << round;
        }
    }
}

}  // namespace zip_directory_test
}  // namespace nimbril::testing
