#include "app/platform/files/stored_json.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "app/base/json_nesting.h"
#include "app/platform/files/atomic_file.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace stored_json_test {

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(StoredJSON, TakesTheOneNestingLimitBeforeReadingAndSaysWhatElseIsWrong) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> reason;  // none: read
    };
    const std::string tooDeep = "it nests deeper than " + std::to_string(kMaxJSONNesting) + " levels";
    const Case cases[] = {
        {"at the limit", nested(kMaxJSONNesting), std::nullopt},
        {"one level deeper", nested(kMaxJSONNesting + 1), tooDeep},
        {"100,000 levels, even cut short", std::string(100'000, '{'), tooDeep},
        {"brackets in a text count for nothing", R"({"a":")" + std::string(1000, '[') + R"("})", std::nullopt},
        {"not JSON", "{oops", "parse error at line 1, column 2: syntax error"},
        {"beyond a double", "[1e400]", "number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = parseStoredJSON(c.text);
        if (!c.reason) {
            EXPECT_TRUE(read.ok()) << read.error().reason;
        } else {
            ASSERT_FALSE(read.ok());
            EXPECT_NE(read.error().reason.find(*c.reason), std::string::npos) << read.error().reason;
            EXPECT_EQ(read.error().reason.find("[json.exception"), std::string::npos) << read.error().reason;
        }
    }
}

TEST(StoredJSON, TextLongerThanTheBoundIsRefusedBeforeItIsParsed) {
    // Refused by its length alone: parsing a text this long would take a second.
    const auto over = parseStoredJSON(std::string(kMaxStoredJSONBytes, ' ') + "0");
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.error().reason, "it is larger than " + std::to_string(kMaxStoredJSONBytes) + " bytes");
}

namespace fs = std::filesystem;

// What stands at a kept file's place, made in `folder` as "file".
struct StoredFileCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    std::optional<std::string> text;    // read: the text; none: nothing there
    std::optional<std::string> reason;  // refused: why
    bool needsAUserFor000 = false;
};

TEST(StoredFile, ReadsWithinTheBoundAndSaysWhyAnythingElseCannotBeRead) {
    const std::string bound = std::to_string(kMaxStoredJSONBytes);
    const StoredFileCase cases[] = {
        {"nothing there", [](const fs::path&) {}, std::nullopt, std::nullopt},
        {"a link to nothing", [](const fs::path& f) { fs::create_symlink("gone.json", f); }, std::nullopt,
         std::nullopt},
        {"a small file", [](const fs::path& f) { testing::writeText(f, "{}"); }, "{}", std::nullopt},
        {"a file at the bound",
         [](const fs::path& f) {
             testing::writeText(f, "");
             fs::resize_file(f, kMaxStoredJSONBytes);
         },
         std::string(kMaxStoredJSONBytes, '\0'), std::nullopt},
        // Sparse: only its size is looked at, nothing of it is read.
        {"200 MB",
         [](const fs::path& f) {
             testing::writeText(f, "");
             fs::resize_file(f, 200u << 20);
         },
         std::nullopt, "it is larger than " + bound + " bytes"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, std::nullopt,
         "it is not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, std::nullopt, "it is not a regular file"},
        {"mode 000",
         [](const fs::path& f) {
             testing::writeText(f, "{}");
             fs::permissions(f, fs::perms::none);
         },
         std::nullopt, "it cannot be opened: Permission denied", true},
    };
    for (const StoredFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsAUserFor000 && ::geteuid() == 0) {
            std::cout << "[ skipped  ] " << c.name << ": root reads a file of mode 000\n";
            continue;
        }
        testing::TempFolder folder;
        const fs::path file = folder / "file.json";
        c.make(file);
        const auto read = readStoredFile(file);
        if (c.reason) {
            ASSERT_FALSE(read.ok());
            EXPECT_EQ(read.error().reason, *c.reason);
        } else {
            ASSERT_TRUE(read.ok()) << read.error().reason;
            EXPECT_EQ(*read, c.text);
        }
    }
}

TEST(StoredFile, SetAsideMovesWhatStandsThereWholeNeverOverAnEarlierOneAndKeepsItToItsOwner) {
    testing::TempFolder folder;
    const fs::path file = folder / "layout.json";
    const fs::path aside = unreadableName(file);
    EXPECT_EQ(aside, folder / "layout.unreadable.json");

    testing::writeText(file, "first");
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    auto moved = setUnreadableAside(file);
    ASSERT_TRUE(moved.ok()) << moved.error();
    EXPECT_EQ(moved->value_or(""), aside);
    EXPECT_EQ(testing::readText(aside), "first");
    EXPECT_EQ(fs::status(aside).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));

    // A folder and a FIFO move as they are, each to a name of its own.
    fs::create_directory(file);
    testing::writeText(file / "inside", "kept");
    moved = setUnreadableAside(file);
    ASSERT_TRUE(moved.ok()) << moved.error();
    ASSERT_TRUE(moved->has_value());
    EXPECT_EQ(**moved, folder / "layout.unreadable-2.json");
    EXPECT_EQ(testing::readText(**moved / "inside"), "kept");
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    moved = setUnreadableAside(file);
    ASSERT_TRUE(moved.ok()) << moved.error();
    ASSERT_TRUE(moved->has_value());
    EXPECT_EQ(**moved, folder / "layout.unreadable-3.json");
    EXPECT_TRUE(fs::is_fifo(**moved));
    EXPECT_EQ(fs::status(**moved).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(testing::readText(aside), "first");

    moved = setUnreadableAside(file);
    ASSERT_TRUE(moved.ok());
    EXPECT_FALSE(moved->has_value()) << "nothing there moves nowhere";
}

}  // namespace stored_json_test
}  // namespace nimbril
