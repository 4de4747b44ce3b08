#include "app/sources/builtins/shelf/shelf_source.h"

#include <gtest/gtest.h>

#include "app/model/files_content.h"
#include "app/sources/builtins/shelf/shelf_presenter.h"
#include "tests/sources/shelf/shelf_source_fixture.h"
#include "tests/sources/shelf/shelf_support.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace shelf_source_test {

namespace fs = std::filesystem;

using ShelfSourceTest = ShelfSourceFixture;

TEST_F(ShelfSourceTest, FirstUseThenFilesThenNoCardAfterAClearEvenAfterARestart) {
    start();
    EXPECT_EQ(subtitle(), "Drag files onto the notch to hold them here");
    const std::string file = makeFile(temp.path() / "in" / "notes.txt", 0);
    store->add({file});
    EXPECT_EQ(subtitle(), "notes.txt");
    const auto cards = sentCards(sent, kCardID);
    EXPECT_EQ(std::get<FilesContent>(cards.back().content.storage).files, std::vector<std::string>{file});
    std::vector<std::string> actions;
    for (const auto& action : cards.back().actions) actions.push_back(action.id);
    EXPECT_EQ(actions, std::vector<std::string>{"clear"});

    press("clear");
    EXPECT_EQ(subtitle(), "Cleared 1 file");
    wait(10);
    EXPECT_TRUE(cardRemoved());
    restart();
    EXPECT_TRUE(cardRemoved());
    EXPECT_TRUE(sentCards(sent, kCardID).empty());
}

TEST_F(ShelfSourceTest, SubtitleCountsItemsAndTheirSize) {
    start();
    const std::string folder = (temp.path() / "in" / "folder").string();
    makeFile(fs::path(folder) / "big", 2'000'000);
    store->add({folder, makeFile(temp.path() / "in" / "a.txt", 10), makeFile(temp.path() / "in" / "b.txt", 10)});
    EXPECT_TRUE(subtitle().starts_with("3 items · ")) << subtitle();
    EXPECT_TRUE(subtitle().ends_with(" MB")) << subtitle();
    store->setFiles({makeFile(temp.path() / "in" / "one.pdf", 2048)});
    EXPECT_TRUE(subtitle().starts_with("one.pdf · ")) << subtitle();
}

// With the application's worker, sizes are counted on it and shown once back; a count that comes
// back for files no longer held, or after the source is gone, changes nothing.
TEST_F(ShelfSourceTest, SizesAreMeasuredOnTheWorkerAndLateOnesAreDropped) {
    QueuedBackgroundWork measuring;
    start(&measuring);
    const std::string folder = (temp.path() / "in" / "folder").string();
    makeFile(fs::path(folder) / "big", 2'000'000);
    store->add({folder});
    EXPECT_EQ(subtitle(), "folder") << "no size before it was measured";
    ASSERT_EQ(measuring.pending(), 1u);
    measuring.runAll();
    EXPECT_TRUE(subtitle().starts_with("folder · ")) << subtitle();
    EXPECT_TRUE(subtitle().ends_with(" MB")) << subtitle();

    // Two changes in a row: only the files held now get their size shown.
    const std::string small = makeFile(temp.path() / "in" / "small.txt", 3000);
    store->setFiles({makeFile(temp.path() / "in" / "gone.txt", 5)});
    store->setFiles({small});
    ASSERT_EQ(measuring.pending(), 2u);
    const std::size_t shownBefore = sentCards(sent, kCardID).size();
    measuring.runNext();
    EXPECT_EQ(sentCards(sent, kCardID).size(), shownBefore) << "the late size of files no longer held";
    EXPECT_EQ(subtitle(), "small.txt");
    measuring.runNext();
    EXPECT_TRUE(subtitle().starts_with("small.txt · ")) << subtitle();

    // The source goes before its measurement is back.
    store->setFiles({folder, small});
    ASSERT_EQ(measuring.pending(), 1u);
    source->stop();
    source.reset();
    const std::size_t sentBefore = sent.size();
    measuring.runAll();
    EXPECT_EQ(sent.size(), sentBefore);
}

TEST_F(ShelfSourceTest, UndoBringsTheFilesBackAfterThoseAddedMeanwhileWithoutTheDeletedOnes) {
    start();
    const std::string a = makeFile(temp.path() / "in" / "a");
    const std::string b = makeFile(temp.path() / "in" / "b");
    const std::string c = makeFile(temp.path() / "in" / "c");
    store->add({a, b});
    press("clear");
    store->add({c});
    fs::remove(b);
    wait(9);
    press("undo");
    EXPECT_EQ(store->files(), (std::vector<std::string>{c, a}));
    press("undo");
    EXPECT_EQ(store->files(), (std::vector<std::string>{c, a}));
}

TEST_F(ShelfSourceTest, DeliveredTakesFilesOffOnlyWithLetGo) {
    start();
    store->add({"/x/one", "/x/two", "/x/three"});
    press("delivered", "/x/one\n\n/x/two\n");
    EXPECT_EQ(store->files().size(), 3u);
    setOption("letGo", PreferenceValue(true));
    press("delivered", std::nullopt);
    press("delivered", "/x/one\n\n/x/two\n");
    EXPECT_EQ(store->files(), std::vector<std::string>{"/x/three"});
}

TEST_F(ShelfSourceTest, RemoveMatchesThroughAnExtraDotComponent) {
    start();
    store->add({"/x/./held/file"});
    press("remove:/x/held/file");
    EXPECT_TRUE(store->files().empty());
}

TEST_F(ShelfSourceTest, KeptForADayComesBackAsItsCopyThenGoesWithIt) {
    setOption("keep", PreferenceValue(std::string("1")));
    start();
    const std::string file = makeFile(temp.path() / "in" / "photo.png");
    store->add({file});
    background.runAll();
    const std::string copy = store->files().front();
    EXPECT_NE(copy, file);
    ASSERT_EQ(source->kept().size(), 1u);
    EXPECT_EQ(source->kept().front().addedAt, kStart);

    clock.advance(3600);
    restart();
    EXPECT_EQ(store->files(), std::vector<std::string>{copy});

    clock.advance(86'400 - 3600);
    restart();
    EXPECT_TRUE(store->files().empty());
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(subFolders().empty());
}

TEST_F(ShelfSourceTest, ExpiryTimerLetsACopyGoWhileRunning) {
    setOption("keep", PreferenceValue(std::string("1")));
    start();
    store->add({makeFile(temp.path() / "in" / "f")});
    background.runAll();
    wait(86'399);
    EXPECT_EQ(store->files().size(), 1u);
    wait(1);
    EXPECT_TRUE(store->files().empty());
    EXPECT_TRUE(subFolders().empty());
}

TEST_F(ShelfSourceTest, QuitAtLaunchDeletesEverySubFolderAndKeepsTheRecord) {
    makeFile(temp.path() / "Shelf" / "ABC" / "old.txt");
    makeFile(temp.path() / "Shelf" / "kept.json");
    start();
    EXPECT_EQ(entriesOf(temp.path() / "Shelf"), std::vector<std::string>{"kept.json"});
}

TEST_F(ShelfSourceTest, SwitchingFromQuitToAWeekCopiesHeldFilesInPlaceAndRecordsThem) {
    start();
    const std::string a = makeFile(temp.path() / "in" / "a");
    const std::string b = makeFile(temp.path() / "in" / "b");
    store->add({a, b});
    setOption("keep", PreferenceValue(std::string("7")));
    background.runAll();
    ASSERT_EQ(store->files().size(), 2u);
    EXPECT_EQ(fs::path(store->files()[0]).filename(), "a");
    EXPECT_EQ(fs::path(store->files()[1]).filename(), "b");
    const auto record = ShelfKeeper(temp.path() / "Shelf").load().entries;
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].path, store->files()[0]);
    EXPECT_EQ(subFolders().size(), 2u);
}

TEST_F(ShelfSourceTest, ClearedCopiesStayForTheUndoAndGoAfterIt) {
    setOption("keep", PreferenceValue(std::string("always")));
    start();
    store->add({makeFile(temp.path() / "in" / "f")});
    background.runAll();
    press("clear");
    EXPECT_EQ(subFolders().size(), 1u);
    wait(10);
    EXPECT_TRUE(subFolders().empty());
}

TEST(ShelfDescriptor, PromisesNothingLinuxCannotKeep) {
    const SourceDescriptor& descriptor = ShelfSource::descriptor();
    EXPECT_EQ(descriptor.summary, "Drop files on the notch to hold them, then drag them out later.");
    const PreferenceDefinition* keep = descriptor.preference("keep");
    ASSERT_TRUE(keep);
    ASSERT_TRUE(keep->description);
    EXPECT_EQ(*keep->description,
              "Past a quit, the Shelf holds copies in Nimbril’s own folder, so the originals can move or go. On a "
              "file system that clones files, such as Btrfs or XFS, a copy takes no extra space until one of them "
              "changes.");
}

TEST_F(ShelfSourceTest, AirDropClosesTheNotchAndRingsTheBellWhereFilesCannotBeSent) {
    start();
    store->add({makeFile(temp.path() / "in" / "f")});
    press("airdrop");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(sharing.beeps, 1);
    sharing.available = true;
    press("airdrop:/nowhere/gone");
    EXPECT_EQ(sharing.beeps, 2);
    press("airdrop");
    EXPECT_EQ(sharing.sent.size(), 1u);
    store->add({"/x/second"});
    const auto cards = sentCards(sent, kCardID);
    EXPECT_EQ(cards.back().actions.front().id, "airdrop");
}

TEST_F(ShelfSourceTest, ExpiryWaitsAtLeastAMinute) {
    EXPECT_EQ(ShelfSource::expiryWait(5), 60);
    EXPECT_EQ(ShelfSource::expiryWait(-10), 60);
    EXPECT_EQ(ShelfSource::expiryWait(3600), 3600);
}

}  // namespace shelf_source_test
}  // namespace nimbril::testing
