#include "app/model/checklist_content.h"
#include "app/model/clips_content.h"
#include "app/model/files_content.h"
#include "app/model/list_content.h"
#include "tests/model/model_test_support.h"

namespace nimbril {
namespace collection_content_test {

using testing::failure;
using testing::read;
using testing::written;

ListItem item(std::string id, std::optional<VeskState> state = std::nullopt) {
    ListItem i;
    i.id = id;
    i.title = id;
    i.state = state;
    return i;
}

std::vector<std::string> idsOf(const std::vector<ListItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.id);
    return out;
}

TEST(ListContent, ReadingLimitsAndItemButtons) {
    nlohmann::json seven = {{"items", nlohmann::json::array()}};
    for (int i = 0; i < 7; ++i) seven["items"].push_back({{"id", std::to_string(i)}, {"title", "t"}});
    auto list = read(seven.dump(), readListContent);
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(idsOf(list->items), (std::vector<std::string>{"0", "1", "2", "3", "4"}));

    auto buttons = read(R"({"items":[{"id":"a","title":"t","actions":[{"id":"q","label":"q","quick":true},
        {"id":"r","label":"r","input":"text"},{"id":"1","label":"1"},{"id":"2","label":"2"},{"id":"3","label":"3"},
        {"id":"4","label":"4"},{"id":"5","label":"5"}]},
        {"id":"b","title":"t","actions":[{"id":"q","label":"q","quick":true},{"id":"r","label":"r","input":"text"}]}]})",
                        readListContent);
    ASSERT_TRUE(buttons.ok()) << buttons.error().readable();
    ASSERT_EQ(buttons->items[0].actions.size(), 3u);
    EXPECT_EQ(buttons->items[0].actions[2].key(), "3@a");
    EXPECT_TRUE(buttons->items[1].actions.empty());
    EXPECT_FALSE((ListContent{{buttons->items[1]}, {}, {}}.hasUsableItems()));

    struct Case {
        const char* json;
        const char* sentence;
    } cases[] = {
        {R"({})", R"(missing "items")"},
        {R"({"items":[{"id":"a","title":"t"},{"id":"b","title":"t"},{"id":"c"}]})", R"(missing "items[2].title")"},
        {R"({"items":[],"total":"3"})", R"("total" should be a number)"},
        {R"({"items":[{"id":"a","title":"t","state":"ok"}]})", R"("items[0].state" can't be "ok")"},
        {R"({"items":[{"id":"a","title":"t","actions":[{"id":"x"}]}]})", R"(missing "items[0].actions[0].label")"},
        {R"({"items":[{"id":"a","title":"t","value":{"type":"money"}}]})",
         R"("items[0].value.type": Unknown value type "money")"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.json, readListContent), c.sentence);
}

TEST(ListContent, ShownUsableAndGlance) {
    ListContent list{{item("idle", VeskState::Idle), item("failure", VeskState::Failure), item("none"),
                      item("attention", VeskState::Attention), item("success", VeskState::Success),
                      item("late", VeskState::Failure)},
                     {},
                     {}};
    EXPECT_EQ(idsOf(list.shown()), (std::vector<std::string>{"failure", "attention", "late", "idle", "none"}));
    EXPECT_FALSE(list.hasUsableItems());
    list.items[4].url = "https://x";
    EXPECT_TRUE(list.hasUsableItems());
    EXPECT_EQ(list.glanceValue(), TypedValue::number(6));
    list.total = 12;
    EXPECT_EQ(list.glanceValue(), TypedValue::number(12));
    list.value = TypedValue::text("3 new");
    EXPECT_EQ(list.glanceValue(), TypedValue::text("3 new"));

    ListContent empty;
    EXPECT_TRUE(empty.shown().empty());
    EXPECT_FALSE(empty.hasUsableItems());
    EXPECT_EQ(empty.glanceValue(), TypedValue::number(0));
}

TEST(ListContent, WritingLeavesOutWhatIsAbsent) {
    EXPECT_EQ(written(ListContent{{item("a")}, {}, {}}, writeListContent), R"({"items":[{"id":"a","title":"a"}]})");
    auto full = read(
        R"({"items":[{"id":"a","title":"t","subtitle":"s","state":"failure","value":3,"icon":"i","url":"https:\/\/x\/y",
        "actions":[{"id":"go","label":"Go"}]}],"total":9,"value":"v"})",
        readListContent);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(*read(written(*full, writeListContent), readListContent), *full);
}

TEST(FilesContent, ReadsEveryFile) {
    nlohmann::json files = {{"files", nlohmann::json::array()}};
    for (int i = 0; i < 100; ++i) files["files"].push_back("file:///tmp/" + std::to_string(i));
    auto content = read(files.dump(), readFilesContent);
    ASSERT_TRUE(content.ok());
    EXPECT_EQ(content->files.size(), 100u);
    EXPECT_EQ(*read(written(*content, writeFilesContent), readFilesContent), *content);
    EXPECT_EQ(failure(R"({})", readFilesContent), R"(missing "files")");
    EXPECT_EQ(failure(R"({"files":["a b"]})", readFilesContent), R"("files[0]": Invalid URL a b)");
}

ClipItem clip(std::string id, std::string preview, std::optional<std::string> search = std::nullopt) {
    ClipItem c;
    c.id = std::move(id);
    c.preview = std::move(preview);
    c.search = std::move(search);
    return c;
}

TEST(ClipsContent, Matching) {
    ClipsContent clips{{clip("1", "Hello brave World"), clip("2", "hello only"),
                        clip("3", "3 files", "report.pdf notes.txt"), clip("4", "shouting", "CAPS")},
                       {}};
    auto ids = [&](std::string_view query) {
        std::vector<std::string> out;
        for (const auto& c : clips.matching(query)) out.push_back(c.id);
        return out;
    };
    EXPECT_EQ(ids(""), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(ids(" \t\n"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(ids("WORLD  HELLO"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ids("report"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(ids("caps"), (std::vector<std::string>{}));
    EXPECT_EQ(ids("\u00C9T\u00C9"), (std::vector<std::string>{}));
}

TEST(ClipsContent, ReadingAndWriting) {
    auto clips = read(R"({"clips":[{"id":"1","kind":"image","preview":"Screenshot","copiedAt":1738315800,"app":"Files",
        "thumbnail":"iVBORw0KGgo=","file":"file:///tmp/s.png","tool":"base64","isPrivate":true,"search":"screenshot"},
        {"id":"2","kind":"text","preview":"hi","copiedAt":"2025-01-31T09:30:00Z"}],"pastes":true})",
                      readClipsContent);
    ASSERT_TRUE(clips.ok()) << clips.error().readable();
    EXPECT_EQ(clips->clips[0].thumbnail, (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(clips->clips[0].tool, ClipboardKind::Base64);
    EXPECT_EQ(written(clips->clips[1], writeClipItem),
              R"({"copiedAt":"2025-01-31T09:30:00Z","id":"2","kind":"text","preview":"hi"})");
    EXPECT_EQ(*read(written(*clips, writeClipsContent), readClipsContent), *clips);

    struct Case {
        const char* json;
        const char* sentence;
    } cases[] = {
        {R"({"clips":[{"id":"1","kind":"video","preview":"p","copiedAt":1}]})", R"("clips[0].kind" can't be "video")"},
        {R"({"clips":[{"id":"1","kind":"text","preview":"p","copiedAt":1,"tool":"JSON"}]})",
         R"("clips[0].tool" can't be "JSON")"},
        {R"({"clips":[{"id":"1","kind":"text","preview":"p","copiedAt":1,"thumbnail":"not base64!"}]})",
         R"("clips[0].thumbnail": Encountered Data is not valid Base64.)"},
        {R"({"clips":[{"id":"1","kind":"text","preview":"p"}]})", R"(missing "clips[0].copiedAt")"},
        {R"({"pastes":true})", R"(missing "clips")"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.json, readClipsContent), c.sentence);
}

TEST(ChecklistContent, ReadingCleansAndCuts) {
    nlohmann::json many = {{"items", nlohmann::json::array()}};
    for (int i = 0; i < 25; ++i) many["items"].push_back({{"id", std::to_string(i)}, {"title", "t"}});
    auto cut = read(many.dump(), readChecklistContent);
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(cut->items.size(), 20u);
    EXPECT_EQ(cut->items.back().id, "19");

    const char* entry = R"({"id":"1","title":"buy\tmilk\nnow","subtitle":"a\nb"})";
    auto card = read(std::string(R"({"items":[)") + entry + R"(],"placeholder":"Add\nthing"})", readChecklistContent);
    ASSERT_TRUE(card.ok());
    EXPECT_EQ(card->items[0].title, "buy milk now");
    EXPECT_EQ(card->items[0].subtitle, "a b");
    EXPECT_EQ(card->placeholder, "Add thing");
    EXPECT_EQ(read(entry, readChecklistItem)->title, "buy\tmilk\nnow");

    EXPECT_EQ(failure(R"({"items":[{"id":"1","title":"t","done":"yes"}]})", readChecklistContent),
              R"("items[0].done" should be true or false)");
    EXPECT_EQ(failure(R"({"items":[{"title":"t"}]})", readChecklistContent), R"(missing "items[0].id")");
}

TEST(ChecklistContent, LeftNextAndFixedOrder) {
    auto card = read(R"({"items":[{"id":"1","title":"a","done":true},{"id":"2","title":"b"},
        {"id":"3","title":"c","done":false},{"id":"4","title":"d","done":true}]})",
                     readChecklistContent);
    ASSERT_TRUE(card.ok());
    ASSERT_EQ(card->left().size(), 2u);
    EXPECT_EQ(card->left()[1].id, "3");
    EXPECT_EQ(card->next()->id, "2");
    EXPECT_FALSE(ChecklistContent{}.next());
    EXPECT_EQ(
        written(*card, writeChecklistContent),
        R"({"items":[{"done":true,"id":"1","title":"a"},{"id":"2","title":"b"},{"done":false,"id":"3","title":"c"},)"
        R"({"done":true,"id":"4","title":"d"}]})");

    ChecklistContent linked = *card;
    linked.fixedOrder = true;
    auto again = read(written(linked, writeChecklistContent), readChecklistContent);
    EXPECT_FALSE(again->fixedOrder);
    EXPECT_NE(*again, linked);
}

TEST(ChecklistContent, ShownAppliesPressesNotYetAnswered) {
    ChecklistContent list;
    list.items = {{"1", "a", std::nullopt, {}}, {"2", "b", true, {}},  {"3", "c", false, {}},
                  {"4", "d", true, {}},         {"5", "e", false, {}}, {"6", "f", true, {}}};
    list.addable = true;
    list.placeholder = "More";
    const ChecklistContent shown =
        list.shown({"check@1", "uncheck@2", "check@other", "open@3", "check@5", "uncheck@5", "check@6", "uncheck@6"});
    ASSERT_EQ(shown.items.size(), 6u);
    EXPECT_EQ(shown.items[0].done, true);
    EXPECT_EQ(shown.items[1].done, std::nullopt) << "an untick in flight shows the item open";
    EXPECT_EQ(shown.items[2].done, false) << "another button of the item changes nothing";
    EXPECT_EQ(shown.items[3].done, true);
    EXPECT_EQ(shown.items[4].done, false) << "both keys in flight keep what was sent";
    EXPECT_EQ(shown.items[5].done, true) << "both keys in flight keep what was sent";
    EXPECT_EQ(shown.left().size(), 3u) << "the unticked item counts as open";
    EXPECT_EQ(shown.placeholder, list.placeholder);
    EXPECT_EQ(shown.addable, list.addable);
    EXPECT_EQ(list.shown({}), list);
}

}  // namespace collection_content_test
}  // namespace nimbril
