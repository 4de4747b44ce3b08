#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/checklist/checklist_store.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace checklist_store_test {

constexpr double kStart = 1'772'614'800;  // 2026-03-04T09:00:00Z

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ChecklistStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<ChecklistStore> open() {
        return std::make_unique<ChecklistStore>(file, [this] { return now; });
    }
    std::vector<std::string> titles(const ChecklistStore& store) const {
        std::vector<std::string> list;
        for (const auto& item : store.items()) list.push_back(item.title);
        return list;
    }
    nlohmann::json written() const { return nlohmann::json::parse(contents(file)); }
    std::string idOf(const ChecklistStore& store, const std::string& title) const {
        for (const auto& item : store.items())
            if (item.title == title) return item.id;
        ADD_FAILURE() << "no item " << title;
        return {};
    }

    TempFolder folder;
    std::filesystem::path file = folder / "support/checklist.json";
    double now = kStart;
};

TEST_F(ChecklistStoreTest, TitlesAreCleanedToOneTrimmedLineOfAtMost200Characters) {
    struct Case {
        std::string title;
        std::optional<std::string> kept;
    };
    const std::string long250(250, 'x');
    const std::string accents = [] {
        std::string text;
        for (int i = 0; i < 210; ++i) text += "e\xCC\x81";  // "e" and a combining acute: one character
        return text;
    }();
    std::string accents200;
    for (int i = 0; i < 200; ++i) accents200 += "e\xCC\x81";
    const Case cases[] = {
        {" \t\n  ", std::nullopt},      {"", std::nullopt},
        {"Buy\nmilk", "Buy milk"},      {"Buy\tmilk", "Buy milk"},
        {"  Call  Ann  ", "Call  Ann"}, {long250, std::string(200, 'x')},
        {accents, accents200},
    };
    for (const Case& c : cases) EXPECT_EQ(ChecklistStore::cleaned(c.title), c.kept) << c.title;
}

TEST_F(ChecklistStoreTest, ABlankAddReturnsNothingAndWritesNothing) {
    auto store = open();
    EXPECT_EQ(store->add(" \n\t "), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file));
    const auto added = store->add("Buy\nmilk");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->title, "Buy milk");
    EXPECT_EQ(added->id.size(), 36u);
    EXPECT_EQ(written()["items"][0]["title"], "Buy milk");
}

TEST_F(ChecklistStoreTest, TheFileIsPrettySortedAndUsesWholeUtcSeconds) {
    auto store = open();
    const auto item = store->add("Milk");
    now = kStart + 0.75;
    store->setDone(item->id, true);
    const std::string text = contents(file);
    const std::string expected = "{\n  \"items\": [\n    {\n      \"done\": true,\n      \"id\": \"" + item->id +
                                 "\",\n      \"title\": \"Milk\"\n    }\n  ],\n  \"tickedAt\": {\n    \"" + item->id +
                                 "\": \"2026-03-04T09:00:00Z\"\n  }\n}\n";
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(std::filesystem::exists(folder / "support"));
}

TEST_F(ChecklistStoreTest, RenamingToTheSameCleanedTitleWritesNothing) {
    auto store = open();
    const auto item = store->add("Milk");
    std::filesystem::remove(file);
    store->rename(item->id, "  Milk \n");
    store->rename("unknown", "Bread");
    store->rename(item->id, "   ");
    EXPECT_FALSE(std::filesystem::exists(file));
    store->rename(item->id, "Bread");
    EXPECT_EQ(written()["items"][0]["title"], "Bread");
}

TEST_F(ChecklistStoreTest, TickingTwiceKeepsTheFirstTimeAndUntickingDropsDoneAndTheTime) {
    auto store = open();
    const auto item = store->add("Milk");
    std::filesystem::remove(file);
    store->setDone(item->id, false);  // never ticked: nothing to write
    EXPECT_FALSE(std::filesystem::exists(file));
    store->setDone(item->id, true);
    now += 60;
    store->setDone(item->id, true);
    EXPECT_EQ(store->tickedAt().at(item->id), kStart);
    store->setDone(item->id, false);
    const auto json = written();
    EXPECT_FALSE(json["items"][0].contains("done"));
    EXPECT_TRUE(json["tickedAt"].empty());
    EXPECT_EQ(store->firstTicked(), std::nullopt);
}

TEST_F(ChecklistStoreTest, MovesClampToTheList) {
    struct Case {
        std::string item;
        long long index;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"D", -3, {"D", "A", "B", "C", "E"}},
        {"B", 99, {"A", "C", "D", "E", "B"}},
        {"A", 2, {"B", "C", "A", "D", "E"}},
        {"Z", 0, {"A", "B", "C", "D", "E"}},
    };
    for (const Case& c : cases) {
        ChecklistStore store(std::nullopt, [] { return kStart; });
        for (const char* title : {"A", "B", "C", "D", "E"}) store.add(title);
        store.move(c.item == "Z" ? "no such id" : idOf(store, c.item), c.index);
        EXPECT_EQ(titles(store), c.order) << c.item << " to " << c.index;
    }
}

TEST_F(ChecklistStoreTest, ClearingAndRestoringGivesTheOrderBackWithTheUndosTime) {
    auto store = open();
    for (const char* title : {"A", "B", "C", "D"}) store->add(title);
    store->setDone(idOf(*store, "A"), true);
    store->setDone(idOf(*store, "C"), true);
    const auto cleared = store->clearDone();
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_EQ(cleared[0].first, 0u);
    EXPECT_EQ(cleared[0].second.title, "A");
    EXPECT_EQ(cleared[1].first, 2u);
    EXPECT_EQ(cleared[1].second.title, "C");
    EXPECT_EQ(titles(*store), (std::vector<std::string>{"B", "D"}));
    EXPECT_TRUE(written()["tickedAt"].empty());

    now = kStart + 500;
    store->restore(cleared);
    EXPECT_EQ(titles(*store), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(store->tickedAt().at(idOf(*store, "A")), kStart + 500);
    EXPECT_EQ(store->tickedAt().at(idOf(*store, "C")), kStart + 500);

    // Nothing ticked: nothing cleared, nothing written.
    store->setDone(idOf(*store, "A"), false);
    store->setDone(idOf(*store, "C"), false);
    std::filesystem::remove(file);
    EXPECT_TRUE(store->clearDone().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ChecklistStoreTest, RestoringAKnownIdSkipsItButStillWrites) {
    auto store = open();
    const auto item = store->add("A");
    std::filesystem::remove(file);
    store->restore({{0, *item}});
    EXPECT_EQ(store->items().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(ChecklistStoreTest, ClearingByCutoffKeepsATickAtTheCutoff) {
    auto store = open();
    for (const char* title : {"Early", "AtCutoff", "Open"}) store->add(title);
    store->setDone(idOf(*store, "Early"), true);
    now = kStart + 100;
    store->setDone(idOf(*store, "AtCutoff"), true);
    EXPECT_EQ(store->firstTicked(), kStart);
    std::filesystem::remove(file);
    EXPECT_FALSE(store->clearTicked(kStart));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(store->clearTicked(kStart + 100));
    EXPECT_EQ(titles(*store), (std::vector<std::string>{"AtCutoff", "Open"}));
    EXPECT_EQ(store->firstTicked(), kStart + 100);
}

TEST_F(ChecklistStoreTest, AFileWithoutTickTimesLoadsAndStampsTheLoadTime) {
    folder.write("support/checklist.json",
                 R"({"items":[{"id":"1","title":"Milk","done":true},{"id":"2","title":"Bread","subtitle":"x"}]})");
    now = kStart + 42;
    auto store = open();
    ASSERT_EQ(store->items().size(), 2u);
    EXPECT_EQ(store->items()[1].subtitle, "x");
    EXPECT_EQ(store->tickedAt().at("1"), kStart + 42);
    EXPECT_FALSE(store->clearTicked(kStart + 42));
    store->add("Eggs");
    EXPECT_EQ(written()["tickedAt"]["1"], "2026-03-04T09:00:42Z");
}

TEST_F(ChecklistStoreTest, AFileThatDoesNotReadLoadsEmptyAndIsKeptAsideBeforeTheFirstSave) {
    const std::string cases[] = {
        R"({"items":[{"id":"1","title":"Milk","done":true}],"tickedAt":{"1":"yesterday"}})",
        R"({"items":[{"id":"1","title":"Milk","done":true}],"tickedAt":{"1":"2026-03-04T09:00:00.5Z"}})",
        R"({"items":[{"id":"1"}]})",
        R"({"tickedAt":{}})",
        "not json",
    };
    for (const std::string& text : cases) {
        std::filesystem::remove(folder / "support/checklist.unreadable.json");
        folder.write("support/checklist.json", text);
        auto store = open();
        EXPECT_TRUE(store->items().empty()) << text;
        EXPECT_EQ(contents(file), text) << "loading writes nothing";
        store->add("New");
        EXPECT_EQ(contents(folder / "support/checklist.unreadable.json"), text);
        EXPECT_EQ(written()["items"][0]["title"], "New");
        // Only once: the next save writes in place.
        store->add("Newer");
        EXPECT_EQ(contents(folder / "support/checklist.unreadable.json"), text);
    }
}

TEST_F(ChecklistStoreTest, ASavedListReadsBackTheSame) {
    auto store = open();
    for (const char* title : {"A", "B"}) store->add(title);
    store->setDone(idOf(*store, "B"), true);
    auto again = open();
    EXPECT_EQ(again->items(), store->items());
    EXPECT_EQ(again->tickedAt(), store->tickedAt());
}

TEST(ChecklistStoreMemory, WithoutAFileNothingIsEverWritten) {
    TempFolder folder;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    {
        ChecklistStore store(std::nullopt, [] { return kStart; });
        int changes = 0;
        const auto subscription = store.subscribe([&] { ++changes; });
        const auto item = store.add("Milk");
        store.setDone(item->id, true);
        EXPECT_EQ(store.firstTicked(), kStart);
        store.remove(item->id);
        EXPECT_TRUE(store.items().empty());
        EXPECT_EQ(changes, 3);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    std::filesystem::current_path(before);
}

}  // namespace checklist_store_test
}  // namespace nimbril::testing
