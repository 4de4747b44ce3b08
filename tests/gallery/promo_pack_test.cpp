#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/promo_pack.h"
#include "app/model/checklist_content.h"
#include "app/model/session_content.h"
#include "app/model/meter_content.h"
#include "app/model/stat_content.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace promo_pack_test {

using testing::PinnedLocale;
using testing::wallClock;

// A Friday in winter, 10:00:00.250 in New York.
const double kNow = wallClock("America/New_York", 2026, 12, 18, 10, 0) + 0.25;
constexpr double kWeeks3 = 21 * 86400;

class PromoPackTest : public ::testing::Test {
protected:
    PromoPackTest() : m_pinned("en_US", "America/New_York") {}
    void SetUp() override {
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "America/New_York");
        place.folder = folder.path();
        place.manifests["dev.nimbril.github"] = {"dev.nimbril.github", "GitHub", "arrow.triangle.pull",
                                                 IconTint::Green};
    }
    void writePack(const std::string& text) { std::ofstream(folder.path() / "pack.json") << text; }

    testing::TempFolder folder;
    PromoPack::Place place;

private:
    PinnedLocale m_pinned;
};

TEST_F(PromoPackTest, DatesReadInEveryAcceptedFormAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<double> seconds;
    };
    const Case cases[] = {{"2026-09-28T09:41:00Z", 1790588460},
                          {"2026-09-28T09:41:00.125Z", 1790588460.125},
                          {"2026-09-28T11:41:00+02:00", 1790588460},
                          {"2026-09-28T04:11:00.5-05:30", 1790588460.5},
                          {"1969-12-31T23:59:59Z", -1},
                          {"2026-09-28T09:41:00", std::nullopt},
                          {"2026-02-30T09:41:00Z", std::nullopt},
                          {"2026-09-28T24:00:00Z", std::nullopt},
                          {"2026-09-28T09:41:00.Z", std::nullopt},
                          {"2026-09-28T11:41:00+0200", 1790588460},
                          {"2026-09-28T09:41:00Z ", std::nullopt},
                          {"2026-09-28", std::nullopt},
                          {"not a date at all, no", std::nullopt}};
    for (const Case& c : cases) {
        const std::optional<double> read = PromoPack::parseDate(c.text);
        ASSERT_EQ(read.has_value(), c.seconds.has_value()) << c.text;
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.seconds) << c.text;
        }
    }
    EXPECT_EQ(PromoPack::formatDate(1790588460.125), "2026-09-28T09:41:00.125Z");
    EXPECT_EQ(PromoPack::formatDate(-0.5), "1969-12-31T23:59:59.500Z");
}

// Strings that look like dates move, at any depth; short strings, numbers and the unreadable stay.
TEST_F(PromoPackTest, TheShiftMovesEveryDateStringAndNothingElse) {
    const nlohmann::json value = nlohmann::json::parse(R"({
        "a": "2026-09-28T09:41:00Z",
        "b": [{"c": "2026-09-28T11:41:00+02:00"}, "2026-09-28", "09:41:00"],
        "d": 1790588460,
        "e": "2026-99-28T09:41:00Z",
        "f": "2026/09/28T09:41:00Z",
        "g": true})");
    const nlohmann::json moved = PromoPack::shift(value, 3600.5);
    EXPECT_EQ(moved["a"], "2026-09-28T10:41:00.500Z");
    EXPECT_EQ(moved["b"][0]["c"], "2026-09-28T10:41:00.500Z");
    EXPECT_EQ(moved["b"][1], "2026-09-28");
    EXPECT_EQ(moved["b"][2], "09:41:00");
    EXPECT_EQ(moved["d"], 1790588460);
    EXPECT_EQ(moved["e"], "2026-99-28T09:41:00Z");
    EXPECT_EQ(moved["f"], "2026/09/28T09:41:00Z");
    EXPECT_EQ(moved["g"], true);
}

TEST_F(PromoPackTest, AnEntryIsAsFreshAtRenderTimeAsAtCapture) {
    const std::string emitted = PromoPack::formatDate(kNow - kWeeks3);
    const std::string hourLater = PromoPack::formatDate(kNow - kWeeks3 + 3600);
    // The nested date sits in the countdown's data: it moves with the entry.
    const std::string entry = R"({"v": 1, "id": "dev.nimbril.github/mine", "state": "running", "title": "PR",
        "emittedAt": "EMITTED", "staleAfter": "LATER", "layout": "countdown", "data": {"target": "LATER"}})";
    const std::string unmovedEntry = R"({"v": 1, "id": "acme.tool/x", "state": "idle", "title": "X",
        "staleAfter": "LATER", "layout": "countdown", "data": {"target": "LATER"}})";
    const std::string emptyID = R"({"v": 1, "id": "//", "state": "idle", "title": "Y", "layout": "countdown",
        "data": {"target": "LATER"}})";
    std::string pack =
        R"({"late": )" + entry + R"(, "unmoved": )" + unmovedEntry + R"(, "array": [1, 2], "empty": )" + emptyID + "}";
    for (const auto& [word, date] :
         {std::pair{std::string("EMITTED"), emitted}, std::pair{std::string("LATER"), hourLater}})
        for (std::size_t at = pack.find(word); at != std::string::npos; at = pack.find(word))
            pack.replace(at, word.size(), date);
    writePack(pack);
    const std::optional<PromoPack::Card> late = PromoPack::payload(place, "late", {}, kNow);
    ASSERT_TRUE(late);
    EXPECT_NEAR(late->payload.emittedAt, kNow, 0.001);
    ASSERT_TRUE(late->payload.staleAfter);
    EXPECT_NEAR(*late->payload.staleAfter, kNow + 3600, 0.001);
    const auto* countdown = late->payload.content.as<CountdownContent>();
    ASSERT_TRUE(countdown);
    EXPECT_NEAR(countdown->target, kNow + 3600, 0.001);
    EXPECT_EQ(late->source.title, "GitHub");
    const std::optional<PromoPack::Card> unmoved = PromoPack::payload(place, "unmoved", {}, kNow);
    ASSERT_TRUE(unmoved);
    EXPECT_NEAR(*unmoved->payload.staleAfter, kNow - kWeeks3 + 3600, 0.001);
    EXPECT_EQ(unmoved->source, (VeskSource{"acme.tool", "acme.tool", "app", std::nullopt}));
    for (const char* missing : {"array", "empty", "absent"})
        EXPECT_FALSE(PromoPack::payload(place, missing, {}, kNow)) << missing;
}

TEST_F(PromoPackTest, NoPackGivesNoEntryButBuiltInsStillCome) {
    struct Case {
        std::string pack;
        bool folder;
    };
    const Case cases[] = {{"", false}, {"not json", true}, {"[1, 2]", true}, {"{\"other\": {}}", true}};
    for (const Case& c : cases) {
        PromoPack::Place where = place;
        if (!c.folder) where.folder.reset();
        writePack(c.pack);
        EXPECT_FALSE(PromoPack::payload(where, "stripe.sale", {}, kNow)) << c.pack;
        EXPECT_TRUE(PromoPack::payload(where, "pip.calm", {}, kNow)) << c.pack;
    }
}

// Built-in names are never looked up in the pack, even when it has them.
TEST_F(PromoPackTest, BuiltInNamesNeverReadThePack) {
    std::string pack = "{";
    const char* names[] = {"pip.sleepy",       "awake.on",  "awake.off", "meeting.soon",
                           "meeting.starting", "checklist", "nvda",      "btc"};
    for (const char* name : names)
        pack +=
            std::string("\"") + name +
            R"(": {"v":1,"id":"pack.fake/x","state":"idle","title":"Fake","layout":"countdown","data":{"target":"2026-09-28T09:41:00Z"}},)";
    pack +=
        R"("pip.grumpy": {"v":1,"id":"pack.fake/x","state":"idle","title":"Fake","layout":"countdown","data":{"target":"2026-09-28T09:41:00Z"}}})";
    writePack(pack);
    struct Case {
        std::string name;
        std::string id;
        std::string title;
    };
    const Case cases[] = {{"pip.sleepy", "builtin.pip/pip", "Pip"},
                          {"awake.on", "builtin.keepawake/awake", ""},
                          {"awake.off", "builtin.keepawake/awake", ""},
                          {"meeting.soon", "", ""},
                          {"meeting.starting", "", ""},
                          {"checklist", "builtin.checklist/list", "Checklist"},
                          {"nvda", "dev.nimbril.markets/NVDA", "NVDA"},
                          {"btc", "", ""},
                          {"pip.grumpy", "pack.fake/x", "Fake"}};
    for (const Case& c : cases) {
        const std::optional<PromoPack::Card> card = PromoPack::payload(place, c.name, {}, kNow);
        ASSERT_TRUE(card) << c.name;
        EXPECT_EQ(card->payload.title == "Fake", c.name == "pip.grumpy") << c.name;
        if (!c.id.empty()) {
            EXPECT_EQ(card->payload.id, c.id) << c.name;
        }
        if (!c.title.empty()) {
            EXPECT_EQ(card->payload.title, c.title) << c.name;
        }
    }
    EXPECT_EQ(PromoPack::payload(place, "pip.sleepy", {}, kNow)->payload.subtitle, "Napping until morning");
}

TEST_F(PromoPackTest, TheChecklistTicksTheFirstItemsAndLeavesTheOthersUnmarked) {
    struct Case {
        long long ticked;
        std::vector<std::optional<bool>> done;
    };
    const Case cases[] = {{2, {true, true, std::nullopt, std::nullopt}},
                          {0, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
                          {-3, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
                          {9, {true, true, true, true}}};
    for (const Case& c : cases) {
        const Vesk card = PromoPack::checklist(c.ticked, kNow);
        const auto* list = card.payload.content.as<ChecklistContent>();
        ASSERT_TRUE(list);
        std::vector<std::optional<bool>> done;
        for (const ChecklistItem& item : list->items) done.push_back(item.done);
        EXPECT_EQ(done, c.done) << c.ticked;
    }
    struct Argument {
        std::vector<std::string> arguments;
        std::size_t done;
    };
    const Argument arguments[] = {{{}, 1}, {{"3"}, 3}, {{"+2"}, 2}, {{"two"}, 1}, {{"2.5"}, 1}};
    for (const Argument& a : arguments) {
        const auto card = PromoPack::payload(place, "checklist", a.arguments, kNow);
        std::size_t done = 0;
        for (const ChecklistItem& item : card->payload.content.as<ChecklistContent>()->items) done += item.isDone();
        EXPECT_EQ(done, a.done) << (a.arguments.empty() ? "" : a.arguments[0]);
    }
}

TEST_F(PromoPackTest, MarketsTakeThePriceArgument) {
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        double price;
        double reference;
    };
    const Case cases[] = {{"nvda", {"182.41"}, 182.41, 178.02},
                          {"nvda", {"lots"}, 0, 178.02},
                          {"btc", {}, 0, 63980},
                          {"btc", {"nan"}, 0, 63980},
                          {"btc", {"64210.5"}, 64210.5, 63980}};
    for (const Case& c : cases) {
        const auto card = PromoPack::payload(place, c.name, c.arguments, kNow);
        const auto* stat = card->payload.content.as<StatContent>();
        ASSERT_TRUE(stat) << c.name;
        EXPECT_EQ(stat->value, TypedValue::currency(c.price, "USD")) << c.name;
        EXPECT_EQ(stat->reference, TypedValue::currency(c.reference, "USD")) << c.name;
        EXPECT_EQ(card->source.id, "dev.nimbril.markets");
    }
}

TEST_F(PromoPackTest, TheTimerEndsWhereTheVariableSaysButNeverWithinAMinute) {
    struct Case {
        std::optional<std::string> end;
        double left;
    };
    const Case cases[] = {{std::nullopt, 2832},
                          {std::to_string(static_cast<long long>(kNow) + 600), 600 - 0.25},
                          {std::to_string(static_cast<long long>(kNow) + 30), 60},
                          {"0", 60},
                          {"soon", 2832},
                          {"inf", 2832},
                          {"nan", 2832},
                          {"", 2832}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(PromoPack::timerLeft(kNow, c.end), c.left) << c.end.value_or("-");
}

// The session resets today at 13:00; in the afternoon that is past, and the usage card leaves a
// past reset out. The week resets next Tuesday at 09:00, a week on when it is Tuesday afternoon.
TEST_F(PromoPackTest, UsageResetsAtMiddayAndOnTuesdayMorning) {
    struct Case {
        double now;
        std::optional<double> midday;
        double tuesday;
    };
    const Case cases[] = {
        {kNow, wallClock("America/New_York", 2026, 12, 18, 13, 0), wallClock("America/New_York", 2026, 12, 22, 9, 0)},
        {wallClock("America/New_York", 2026, 12, 22, 15, 0), std::nullopt,
         wallClock("America/New_York", 2026, 12, 29, 9, 0)}};
    for (const Case& c : cases) {
        const Vesk card = PromoPack::usage(c.now);
        std::map<std::string, std::optional<double>> resets;
        const auto* meters = card.payload.content.as<MeterContent>();
        ASSERT_TRUE(meters);
        for (const Meter& meter : meters->meters) resets[meter.label] = meter.resetsAt;
        EXPECT_EQ(resets["Session"], c.midday);
        EXPECT_EQ(resets["Week"], c.tuesday);
        EXPECT_EQ(resets["Fable"], c.tuesday);
    }
}

}  // namespace promo_pack_test
}  // namespace nimbril
