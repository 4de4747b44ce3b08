#include "app/sources/builtins/shelf/shelf_store.h"

#include <gtest/gtest.h>

#include "app/platform/background_work.h"
#include "tests/sources/shelf/shelf_support.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace shelf_store_test {

namespace fs = std::filesystem;

class ShelfStoreTest : public ::testing::Test {
protected:
    ShelfStoreTest() { store.setBackground(&background); }

    TempFolder temp;
    QueuedBackgroundWork background;
    ShelfStore store;
};

TEST_F(ShelfStoreTest, SameFileThroughADotDotStepIsHeldOnceInTheFormFirstGiven) {
    const std::string direct = makeFile(temp.path() / "a" / "b" / "f");
    const std::string roundabout = (temp.path() / "a" / "b" / ".." / "b" / "f").string();
    store.add({roundabout, direct, roundabout});
    store.add({direct});
    EXPECT_EQ(store.files(), std::vector<std::string>{roundabout});
}

TEST_F(ShelfStoreTest, KeepsTheLastFiveHundred) {
    std::vector<std::string> paths;
    for (int i = 0; i < 501; ++i) paths.push_back("/held/" + std::to_string(i));
    store.add(paths);
    ASSERT_EQ(store.files().size(), 500u);
    EXPECT_EQ(store.files().front(), "/held/1");
    EXPECT_EQ(store.files().back(), "/held/500");
}

TEST_F(ShelfStoreTest, WithAKeeperTheDroppedFileShowsAtOnceAndItsCopyReplacesItInPlace) {
    const ShelfKeeper keeper(temp.path() / "Shelf");
    store.setKeeper(keeper);
    const std::string first = makeFile(temp.path() / "in" / "first.txt");
    const std::string second = makeFile(temp.path() / "in" / "second.txt");
    store.add({first, second});
    EXPECT_EQ(store.files(), (std::vector<std::string>{first, second}));
    EXPECT_TRUE(store.isCopying());
    background.runAll();
    EXPECT_FALSE(store.isCopying());
    ASSERT_EQ(store.files().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(keeper.holds(store.files()[i]));
        EXPECT_EQ(fs::path(store.files()[i]).filename(), fs::path(i == 0 ? first : second).filename());
    }
    // Copies already in the folder are not copied again.
    const std::vector<std::string> copies = store.files();
    store.setFiles({});
    store.add(copies);
    EXPECT_EQ(background.pending(), 0u);
    EXPECT_EQ(store.files(), copies);
}

TEST_F(ShelfStoreTest, FileTakenOffDuringItsCopyStaysOff) {
    store.setKeeper(ShelfKeeper(temp.path() / "Shelf"));
    const std::string file = makeFile(temp.path() / "in" / "f.txt");
    store.add({file});
    store.remove(file);
    background.runAll();
    EXPECT_TRUE(store.files().empty());
    EXPECT_EQ(entriesOf(temp.path() / "Shelf").size(), 1u);
}

TEST_F(ShelfStoreTest, FailedCopyLeavesTheDroppedFile) {
    store.setKeeper(ShelfKeeper(temp.path() / "Shelf"));
    const std::string missing = (temp.path() / "in" / "missing.txt").string();
    store.add({missing});
    background.runAll();
    EXPECT_EQ(store.files(), std::vector<std::string>{missing});
    EXPECT_TRUE(entriesOf(temp.path() / "Shelf").empty());
}

TEST_F(ShelfStoreTest, RestorePutsNewFilesInFront) {
    store.add({"/a", "/b"});
    store.restore({"/c", "/./a", "/d"});
    EXPECT_EQ(store.files(), (std::vector<std::string>{"/c", "/d", "/a", "/b"}));
}

TEST_F(ShelfStoreTest, RemoveAndPrune) {
    const std::string kept = makeFile(temp.path() / "kept");
    const std::string gone = (temp.path() / "gone").string();
    store.add({kept, gone});
    int told = 0;
    const auto watch = store.observe([&] { ++told; });
    store.prune();
    EXPECT_EQ(store.files(), std::vector<std::string>{kept});
    store.prune();
    EXPECT_EQ(told, 1);
    store.remove((temp.path() / "." / "kept").string());
    EXPECT_TRUE(store.files().empty());
}

TEST_F(ShelfStoreTest, KeepAllCopiesOnlyFilesNotCopiedYet) {
    const std::string file = makeFile(temp.path() / "in" / "f.txt");
    store.add({file});
    store.keepAll();
    EXPECT_EQ(background.pending(), 0u);
    store.setKeeper(ShelfKeeper(temp.path() / "Shelf"));
    store.keepAll();
    background.runAll();
    EXPECT_TRUE(store.keeper()->holds(store.files().front()));
    store.keepAll();
    EXPECT_EQ(background.pending(), 0u);
}

}  // namespace shelf_store_test
}  // namespace nimbril::testing
