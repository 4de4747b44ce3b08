#include "app/sources/builtins/shelf/shelf_keeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "tests/sources/shelf/shelf_support.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace shelf_keeper_test {

namespace fs = std::filesystem;

constexpr double kNow = 1'700'000'000;

TEST(ShelfKeeperTest, CopyMakesAnUpperCaseUuidFolderHoldingTheItemUnderItsName) {
    TempFolder temp;
    const ShelfKeeper keeper(temp.path() / "Shelf");
    const std::string file = makeFile(temp.path() / "in" / "report.pdf", 10);
    const auto copy = keeper.copy(file);
    ASSERT_TRUE(copy);
    const fs::path copied(*copy);
    EXPECT_EQ(copied.filename(), "report.pdf");
    EXPECT_TRUE(std::regex_match(copied.parent_path().filename().string(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_EQ(fs::file_size(copied), 10u);
    EXPECT_TRUE(keeper.holds(*copy));
    EXPECT_TRUE(fs::exists(file));
}

TEST(ShelfKeeperTest, TheFolderItsCopiesAndTheRecordAreTheOwnersAlone) {
    TempFolder temp;
    const ShelfKeeper keeper(temp.path() / "Shelf");
    const auto copy = keeper.copy(makeFile(temp.path() / "in" / "report.pdf", 10));
    ASSERT_TRUE(copy);
    keeper.save({{*copy, kNow}});
    const auto mode = [](const fs::path& path) { return fs::symlink_status(path).permissions(); };
    EXPECT_EQ(mode(temp.path() / "Shelf"), fs::perms::owner_all);
    EXPECT_EQ(mode(fs::path(*copy).parent_path()), fs::perms::owner_all);
    EXPECT_EQ(mode(temp.path() / "Shelf" / "kept.json"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ShelfKeeperTest, FolderCopyKeepsLinksAsLinks) {
    TempFolder temp;
    const ShelfKeeper keeper(temp.path() / "Shelf");
    makeFile(temp.path() / "project" / "a.txt");
    fs::create_symlink("/etc/hostname", temp.path() / "project" / "outside");
    const auto copy = keeper.copy((temp.path() / "project").string());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(fs::is_regular_file(fs::path(*copy) / "a.txt"));
    EXPECT_TRUE(fs::is_symlink(fs::path(*copy) / "outside"));
    EXPECT_EQ(fs::read_symlink(fs::path(*copy) / "outside"), "/etc/hostname");
}

TEST(ShelfKeeperTest, FailedCopyLeavesNoSubFolder) {
    TempFolder temp;
    const ShelfKeeper keeper(temp.path() / "Shelf");
    makeFile(temp.path() / "Shelf" / "kept.json");
    EXPECT_EQ(keeper.copy((temp.path() / "missing.txt").string()), std::nullopt);
    EXPECT_EQ(entriesOf(temp.path() / "Shelf"), std::vector<std::string>{"kept.json"});
}

TEST(ShelfKeeperTest, RefusesTheShelfFolderAndEveryFolderHoldingIt) {
    TempFolder temp;
    const fs::path shelf = temp.path() / "home" / "data" / "Shelf";
    const ShelfKeeper keeper(shelf);
    makeFile(shelf / "kept.json");
    makeFile(temp.path() / "home" / "notes.txt");
    fs::create_symlink(temp.path() / "home", temp.path() / "linked");
    struct Case {
        fs::path source;
        bool copied;
    };
    const Case cases[] = {
        {shelf, false},
        {temp.path() / "home" / "data", false},
        {temp.path() / "home", false},
        {temp.path() / "linked" / "data", false},  // the same folder through a link
        {temp.path() / "home" / "notes.txt", true},
        {temp.path() / "linked", true},  // a link is copied as a link
    };
    for (const Case& c : cases) EXPECT_EQ(keeper.copy(c.source.string()).has_value(), c.copied) << c.source;
    std::vector<std::string> entries = entriesOf(shelf);
    EXPECT_EQ(entries.size(), 3u) << "kept.json and the two copies only";
}

TEST(ShelfKeeperTest, RecordIsCompactInSecondsSince2001AndReadsBack) {
    EXPECT_EQ(ShelfKeeper::encode({{"/s/A/f", 978'307'200.5}}), R"([{"addedAt":0.5,"path":"/s/A/f"}])");
    const auto read = ShelfKeeper::decode(R"([{"path":"/x","addedAt":0}])");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (std::vector<Kept>{{"/x", 978'307'200}}));
    EXPECT_EQ(ShelfKeeper::decode(R"([{"path":"/x"}])"), std::nullopt);
    EXPECT_EQ(ShelfKeeper::decode("{}"), std::nullopt);
    EXPECT_EQ(ShelfKeeper::encode({}), "[]");
}

TEST(ShelfKeeperTest, LoadKeepsOnlyEntriesInsideTheFolder) {
    TempFolder temp;
    const ShelfKeeper keeper(temp.path() / "Shelf");
    const std::string inside = (temp.path() / "Shelf" / "A" / "f").string();
    const std::string escaping = (temp.path() / "Shelf" / ".." / "home" / "f").string();
    keeper.save({{inside, kNow}, {"/etc/passwd", kNow}, {escaping, kNow}});
    const KeptRecord read = keeper.load();
    EXPECT_EQ(read.state, KeptRecord::State::read);
    EXPECT_EQ(read.entries, (std::vector<Kept>{{inside, kNow}}));
    makeFile(temp.path() / "Shelf" / "kept.json");
    const KeptRecord unread = keeper.load();
    EXPECT_EQ(unread.state, KeptRecord::State::setAside);
    EXPECT_TRUE(unread.entries.empty());
}

// Without its record the shelf finds its copies by the folder's own layout, and nothing else: a
// folder named by an upper-case UUID that holds exactly one item, a link kept as a link.
TEST(ShelfKeeperTest, CopiesOnDiskAreTheUuidFoldersHoldingOneItemOldestFirst) {
    TempFolder temp;
    const fs::path shelf = temp.path() / "Shelf";
    const ShelfKeeper keeper(shelf);
    EXPECT_TRUE(keeper.copiesOnDisk().empty()) << "no folder yet";
    const auto now = fs::file_time_type::clock::now();
    const auto box = [&](const std::string& tail) {
        const fs::path made = shelf / ("0A1B2C3D-0000-4000-8000-" + tail);
        fs::create_directories(made);
        return made;
    };
    const auto aged = [&](const fs::path& folder, std::chrono::seconds age) {
        fs::last_write_time(folder, now - age);
        return folder;
    };
    const std::string older = makeFile(box("000000000001") / "older.txt");
    aged(fs::path(older).parent_path(), std::chrono::seconds(300));
    const fs::path link = box("000000000002") / "link";
    fs::create_symlink("/etc/hostname", link);
    aged(link.parent_path(), std::chrono::seconds(200));
    const std::string folderCopy = (box("000000000003") / "project").string();
    makeFile(fs::path(folderCopy) / "a.txt");
    aged(fs::path(folderCopy).parent_path(), std::chrono::seconds(100));
    const auto made = keeper.copy(makeFile(temp.path() / "in" / "newest.txt"));
    ASSERT_TRUE(made);

    // What is not a copy of the shelf's own.
    makeFile(shelf / "0a1b2c3d-0000-4000-8000-000000000004" / "lower.txt");
    makeFile(box("000000000005") / "a");
    makeFile(shelf / "0A1B2C3D-0000-4000-8000-000000000005" / "b");
    box("000000000006");
    makeFile(shelf / "0A1B2C3D-0000-4000-8000-000000000007");
    makeFile(temp.path() / "elsewhere" / "only.txt");
    fs::create_directory_symlink(temp.path() / "elsewhere", shelf / "0A1B2C3D-0000-4000-8000-000000000008");
    makeFile(shelf / "0A1B2C3D-0000-4000-8000-00000000000" / "short.txt");
    makeFile(shelf / "ABC" / "old.txt");
    makeFile(shelf / "kept.json");
    makeFile(shelf / ".hidden");

    EXPECT_EQ(keeper.copiesOnDisk(), (std::vector<std::string>{older, link.string(), folderCopy, *made}));
}

TEST(ShelfKeeperTest, CurrentDropsTheExpiredAndTheMissing) {
    TempFolder temp;
    const std::string a = makeFile(temp.path() / "a");
    const std::string b = makeFile(temp.path() / "b");
    const std::vector<Kept> kept{{a, kNow - 86'399}, {b, kNow - 86'400}, {(temp.path() / "gone").string(), kNow}};
    EXPECT_EQ(ShelfKeeper::current(kept, Retention::day, kNow), (std::vector<Kept>{kept[0]}));
    EXPECT_EQ(ShelfKeeper::current(kept, Retention::always, kNow), (std::vector<Kept>{kept[0], kept[1]}));
}

TEST(ShelfKeeperTest, NextExpiry) {
    const std::vector<Kept> kept{{"/a", 100}, {"/b", 50}};
    EXPECT_EQ(ShelfKeeper::nextExpiry(kept, Retention::week), 50 + 604'800);
    EXPECT_EQ(ShelfKeeper::nextExpiry(kept, Retention::always), std::nullopt);
    EXPECT_EQ(ShelfKeeper::nextExpiry(kept, Retention::quit), std::nullopt);
    EXPECT_EQ(ShelfKeeper::nextExpiry({}, Retention::day), std::nullopt);
}

TEST(ShelfKeeperTest, RetentionValues) {
    for (const auto& [raw, life] : std::vector<std::pair<std::string, std::optional<double>>>{
             {"quit", std::nullopt}, {"1", 86'400}, {"7", 604'800}, {"30", 2'592'000}, {"always", std::nullopt}}) {
        const auto retention = retentionFrom(raw);
        ASSERT_TRUE(retention) << raw;
        EXPECT_EQ(rawValue(*retention), raw);
        EXPECT_EQ(lifetime(*retention), life);
    }
    EXPECT_EQ(retentionFrom("2"), std::nullopt);
}

TEST(ShelfKeeperTest, SweepKeepsTheRecordAndNeededCopiesOnlyAndNeverFollowsLinks) {
    TempFolder temp;
    const ShelfKeeper keeper(temp.path() / "Shelf");
    const auto a = keeper.copy(makeFile(temp.path() / "in" / "a"));
    const auto b = keeper.copy(makeFile(temp.path() / "in" / "b"));
    ASSERT_TRUE(a && b);
    keeper.save({});
    makeFile(temp.path() / "Shelf" / ".hidden");
    const std::string precious = makeFile(temp.path() / "precious" / "keep.txt");
    fs::create_symlink(temp.path() / "precious", temp.path() / "Shelf" / "link");
    keeper.sweep({*a, precious});
    EXPECT_EQ(entriesOf(temp.path() / "Shelf"),
              (std::vector<std::string>{fs::path(*a).parent_path().filename().string(), "kept.json"}));
    EXPECT_TRUE(fs::exists(precious));
    keeper.sweep({});
    EXPECT_EQ(entriesOf(temp.path() / "Shelf"), std::vector<std::string>{"kept.json"});
    // A record that did not read, set aside beside it, is the person's and stays too.
    makeFile(temp.path() / "Shelf" / "kept.unreadable.json");
    makeFile(temp.path() / "Shelf" / "kept.unreadable-2.json");
    keeper.sweep({});
    EXPECT_EQ(entriesOf(temp.path() / "Shelf"),
              (std::vector<std::string>{"kept.json", "kept.unreadable-2.json", "kept.unreadable.json"}));
}

}  // namespace shelf_keeper_test
}  // namespace nimbril::testing
