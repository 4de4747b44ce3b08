#include "app/model/vesk_payload.h"

#include "app/model/json_writer.h"
#include "app/platform/clock.h"
#include "tests/model/model_test_support.h"
#include "tests/model/payload_fixtures.h"

namespace nimbril {
namespace vesk_payload_test {

using testing::kSettings;

Result<VeskPayload, DecodingError> decode(std::string_view text) { return decodeVeskPayload(text, kSettings); }

std::string sentence(std::string_view text) {
    auto result = decode(text);
    return result.ok() ? std::string() : result.error().readable();
}

// A minimal valid payload with `extra` members merged over it.
std::string payload(const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json base = {{"id", "card"}, {"title", "Title"}, {"layout", "stat"}, {"data", {{"value", 1}}}};
    base.update(extra);
    return base.dump();
}

TEST(VeskPayload, MinimalPayloadTakesEveryDefault) {
    auto p = decode(payload());
    ASSERT_TRUE(p.ok()) << p.error().readable();
    EXPECT_EQ(p->v, 1);
    EXPECT_EQ(p->seq, 0);
    EXPECT_EQ(p->emittedAt, kSettings.now);
    EXPECT_FALSE(p->staleAfter);
    EXPECT_EQ(p->relay, VeskPayload::Relay::Allow);
    EXPECT_EQ(p->state, VeskState::Idle);
    EXPECT_FALSE(p->subtitle || p->icon || p->url || p->short_);
    EXPECT_TRUE(p->facts.empty());
    EXPECT_TRUE(p->actions.empty());
    EXPECT_FALSE(p->quiet);
    EXPECT_EQ(p->layout(), Layout::Stat);
    EXPECT_EQ(
        encodeVeskPayload(*p),
        R"({"actions":[],"data":{"value":{"type":"number","value":1}},"emittedAt":"2023-11-14T22:13:20Z","facts":[],)"
        R"("id":"card","layout":"stat","relay":"allow","seq":0,"state":"idle","title":"Title","type":"vesk.update","v":1})");
}

TEST(VeskPayload, NullOptionalKeysReadAsDefaults) {
    nlohmann::json nulls;
    for (const char* key : {"v", "seq", "emittedAt", "staleAfter", "relay", "state", "subtitle", "icon", "facts",
                            "actions", "url", "short", "quiet", "type"})
        nulls[key] = nullptr;
    auto p = decode(payload(nulls));
    ASSERT_TRUE(p.ok()) << p.error().readable();
    EXPECT_EQ(*p, *decode(payload()));
}

TEST(VeskPayload, FailuresNameTheFirstBadKeyInReadingOrder) {
    struct Case {
        const char* json;
        const char* sentence;
    } cases[] = {
        {R"({"id":"a","data":{}})", R"(missing "title")"},
        {R"({"title":"t","layout":"stat","data":{"value":1}})", R"(missing "id")"},
        {R"({"id":"a","title":null,"layout":"stat","data":{"value":1}})", R"("title" is null)"},
        {R"({"id":"a","state":"busy","title":"t","layout":"stat","data":{"value":1}})", R"("state" can't be "busy")"},
        {R"({"id":"a","state":"Attention","title":"t"})", R"("state" can't be "Attention")"},
        {R"({"id":"a","seq":"3","title":"t","layout":"stat","data":{"value":1}})", R"("seq" should be a number)"},
        {R"({"id":"a","seq":2.5,"title":"t"})", R"("seq": Number 2.5 is not a 64-bit integer)"},
        {R"({"id":"a","title":"t","quiet":"yes","layout":"stat","data":{"value":1}})",
         R"("quiet" should be true or false)"},
        {R"({"id":"a","title":"t","facts":{},"layout":"stat","data":{"value":1}})", R"("facts" should be a list)"},
        {R"({"id":"a","title":"t","layout":"stat","data":[]})", R"("data" should be an object)"},
        {R"({"id":"a","title":"t","layout":"stat"})", R"(missing "data")"},
        {R"({"id":"a","title":"t","data":{}})", R"(missing "layout")"},
        {R"({"id":"a","emittedAt":"2025-01-31","title":"t"})", R"("emittedAt": Invalid date 2025-01-31)"},
        {R"({"id":"a","relay":"maybe","title":"t"})", R"("relay" can't be "maybe")"},
        {R"({"id":"a","title":"t","url":"no url","layout":"stat","data":{"value":1}})", R"("url": Invalid URL no url)"},
        {R"({"id":"a","title":"t","facts":[{"label":"x","value":{"type":"money"}}]})",
         R"("facts[0].value.type": Unknown value type "money")"},
        {R"({"id":"a","title":"t","facts":[{"label":"1","value":1},{"label":"2","value":2},{"label":"3","value":3},{"label":"4","value":4},{"label":"five"}],"layout":"stat","data":{"value":1}})",
         R"(missing "facts[4].value")"},
        {R"({"id":"a","title":"t","actions":[{"id":"1","label":"a"},{"id":"2","label":"b"},{"id":"3"}]})",
         R"(missing "actions[2].label")"},
        {R"({"id":"a","title":"t","actions":[{"id":"1","label":"a"},{"id":"2","label":"b","role":"Primary "}]})",
         R"("actions[1].role" can't be "Primary ")"},
        {R"({"id":"a","title":"t","layout":"STAT","data":{"value":1}})", R"("layout" can't be "STAT")"},
        {R"({"id":"a","title":"t","layout":" stat","data":{"value":1}})", R"("layout" can't be " stat")"},
        {R"({"id":"a","title":"t","layout":3,"data":{"value":1}})", R"("layout" should be text)"},
        {R"({"id":"a","title":"t","layout":"files","data":{"files":["file:///tmp/a"]}})",
         R"("layout": files is built-in only)"},
        {R"({"id":"a","title":"t","layout":"clips"})", R"("layout": clips is built-in only)"},
        {R"({"id":"a","title":"t","layout":"meter","data":{"meters":[{"label":"a","fraction":1},{"label":"b","fraction":1,"level":"loud"}]}})",
         R"("data.meters[1].level" can't be "loud")"},
        {R"({"id":"a","title":"t","layout":"stat","data":{"value":1,"series":[1,2,"3"]}})",
         R"("data.series[2]" should be a number)"},
        {R"([])", R"("" should be an object)"},
        {R"({"id":"a","title":"t",)", ""},
    };
    for (const Case& c : cases) {
        const std::string got = sentence(c.json);
        if (std::string_view(c.sentence).empty()) {
            EXPECT_EQ(got.rfind("The data isn't valid JSON", 0), 0u) << got;
        } else {
            EXPECT_EQ(got, c.sentence) << c.json;
        }
    }
}

TEST(VeskPayload, PostedListsNameThePosition) {
    auto list = nlohmann::json::parse(
        R"([{"id":"a","title":"t","layout":"stat","data":{"value":1}},{"id":"b","layout":"stat"}])");
    auto result = decodeVeskPayloads(list, kSettings);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().readable(), R"(missing "[1].title")");
    auto one = decodeVeskPayloads(nlohmann::json::parse(payload()), kSettings);
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one->size(), 1u);
}

TEST(VeskPayload, LimitsAndCleaning) {
    nlohmann::json facts = nlohmann::json::array();
    for (int i = 1; i <= 6; ++i) facts.push_back({{"label", std::to_string(i)}, {"value", i}});
    auto p = decode(
        payload({{"title", "two\r\nlines"},
                 {"subtitle", "\u202Esub\ttitle"},
                 {"facts", facts},
                 {"actions", nlohmann::json::parse(R"([{"id":"q","label":"q","quick":true},{"id":"1","label":"1"},
                               {"id":"2","label":"2"},{"id":"3","label":"3"},{"id":"4","label":"4"},{"id":"5","label":"5"}])")},
                 {"short", "abcdefghij"}}));
    ASSERT_TRUE(p.ok()) << p.error().readable();
    EXPECT_EQ(p->title, "two lines");
    EXPECT_EQ(p->subtitle, "sub title");
    ASSERT_EQ(p->facts.size(), 4u);
    EXPECT_EQ(p->facts[3].value, TypedValue::number(4));
    std::vector<std::string> keys;
    for (const auto& a : p->actions) keys.push_back(a.id);
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "3", "4", "q"}));
    EXPECT_EQ(p->short_, "abcdefgh");

    EXPECT_EQ(decode(payload({{"short", "\U0001F1E9\U0001F1EAabcdefgh"}}))->short_, "\U0001F1E9\U0001F1EAabcdefg");
    EXPECT_EQ(decode(payload({{"short", ""}}))->short_, "");
}

TEST(VeskPayload, ListItemTitlesAreCleanedOnlyInsidePayloads) {
    const char* list = R"({"items":[{"id":"1","title":"a\nb","subtitle":"c\td"}]})";
    auto inside = decode(payload({{"layout", "list"}, {"data", nlohmann::json::parse(list)}}));
    ASSERT_TRUE(inside.ok()) << inside.error().readable();
    EXPECT_EQ(inside->content.as<ListContent>()->items[0].title, "a b");
    EXPECT_EQ(inside->content.as<ListContent>()->items[0].subtitle, "c d");
    auto alone = testing::read(list, readListContent);
    ASSERT_TRUE(alone.ok());
    EXPECT_EQ(alone->items[0].title, "a\nb");
}

TEST(VeskPayload, EncoderWritesQuietOnlyWhenTrueAndIgnoresType) {
    auto quiet = decode(payload({{"quiet", true}, {"type", "anything"}}));
    ASSERT_TRUE(quiet.ok());
    const std::string text = encodeVeskPayload(*quiet).value();
    EXPECT_NE(text.find(R"("quiet":true)"), std::string::npos);
    EXPECT_NE(text.find(R"("type":"vesk.update")"), std::string::npos);
    auto loud = decode(payload({{"quiet", false}}));
    EXPECT_EQ(encodeVeskPayload(*loud).value().find("quiet"), std::string::npos);
}

TEST(VeskPayload, EveryLayoutRoundTrips) {
    for (const auto& fixture : fixtures::kPayloads) {
        auto first = decode(fixture.json);
        ASSERT_TRUE(first.ok()) << fixture.layout << ": " << first.error().readable();
        EXPECT_EQ(rawValue(first->layout()), fixture.layout);
        const std::string written = encodeVeskPayload(*first).value();
        EXPECT_EQ(writeVeskJson(nlohmann::json::parse(written)), written) << "keys sorted, compact: " << fixture.layout;
        auto second = decode(written);
        ASSERT_TRUE(second.ok()) << fixture.layout << ": " << second.error().readable();
        // Dates keep only whole seconds through the writer.
        VeskPayload expected = *first;
        expected.emittedAt = std::floor(expected.emittedAt);
        EXPECT_EQ(*second, expected) << fixture.layout;
        EXPECT_EQ(encodeVeskPayload(*second).value(), written) << fixture.layout;
    }
}

TEST(VeskPayload, BuiltInLayoutsAreWrittenLikeAnyOther) {
    VeskPayload p;
    p.id = "shelf";
    p.title = "Shelf";
    p.content = FilesContent{{"file:///home/a/b.txt"}};
    const std::string text = encodeVeskPayload(p).value();
    EXPECT_NE(text.find(R"("data":{"files":["file:\/\/\/home\/a\/b.txt"]})"), std::string::npos) << text;
    EXPECT_EQ(decode(text).error().readable(), R"("layout": files is built-in only)");
}

TEST(VeskPayload, EncodingFailsOnNumbersJsonCannotHold) {
    VeskPayload p;
    p.id = "x";
    p.title = "x";
    p.content = StatContent{TypedValue::number(std::nan("")), {}, {}, {}, {}};
    EXPECT_FALSE(encodeVeskPayload(p));
}

TEST(VeskPayload, DerivedAccessors) {
    auto list = decode(R"({"id":"a","title":"t","layout":"list","data":{"items":[
        {"id":"1","title":"calm","actions":[{"id":"x","label":"X"}]},
        {"id":"2","title":"urgent","state":"failure","actions":[{"id":"retry","label":"Retry","on":true}]}]}})");
    ASSERT_TRUE(list.ok()) << list.error().readable();
    auto buttons = list->buttons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].key(), "retry@2");
    EXPECT_EQ(list->switchIsOn(), true);
    EXPECT_EQ(list->entryCount(""), 2);

    auto withOwn = decode(payload(
        {{"actions",
          nlohmann::json::parse(
              R"([{"id":"reply","label":"R","input":"text","on":true},{"id":"q","label":"Q","quick":true}])")}}));
    ASSERT_TRUE(withOwn.ok());
    EXPECT_EQ(withOwn->buttons().size(), 1u);
    EXPECT_EQ(withOwn->quickChoices().size(), 1u);
    EXPECT_FALSE(withOwn->switchIsOn());
    EXPECT_EQ(withOwn->entryCount("x"), 0);

    VeskPayload files;
    files.content = FilesContent{std::vector<std::string>(100, "file:///a")};
    EXPECT_EQ(files.entryCount(""), 40);
    VeskPayload noButtons;
    EXPECT_FALSE(noButtons.switchIsOn());
}

TEST(VeskPayload, EqualityUsesCanonicalTextsAndExactDates) {
    auto a = decode(payload({{"title", "caf\u00E9"}}));
    auto b = decode(payload({{"title", "cafe\u0301"}}));
    EXPECT_EQ(*a, *b);
    auto c = decode(payload({{"emittedAt", 1700000000.5}}));
    auto d = decode(payload({{"emittedAt", 1700000000}}));
    EXPECT_NE(*c, *d);
}

TEST(VeskPayload, DecoderSettingsFromAClock) {
    ManualClock clock(1234.5);
    const auto settings = veskDecoderSettings(clock);
    EXPECT_EQ(settings.now, 1234.5);
    EXPECT_GE(settings.firstWeekday, 1);
    EXPECT_LE(settings.firstWeekday, 7);
}

}  // namespace vesk_payload_test
}  // namespace nimbril
