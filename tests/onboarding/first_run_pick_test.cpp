#include "app/onboarding/first_run/first_run_pick.h"

#include <gtest/gtest.h>

#include <memory>

namespace nimbril {
namespace first_run_pick_test {

using ID = FirstRunPick::ID;
constexpr double kNow = 1'800'000'000;

std::vector<ID> order(const std::vector<FirstRunPick>& picks) {
    std::vector<ID> ids;
    for (const auto& pick : picks) ids.push_back(pick.id);
    return ids;
}

const FirstRunPick& pickOf(const std::vector<FirstRunPick>& picks, ID id) {
    for (const auto& pick : picks)
        if (pick.id == id) return pick;
    throw std::logic_error("no such pick");
}

UsageReading readingWith(double fraction, std::optional<double> resetsAt) {
    UsageReading reading{};
    reading.meters.push_back(Meter{"Session", fraction, resetsAt, {}, {}, {}});
    return reading;
}

TEST(FirstRunPickTest, NothingFoundOrdersNeedNothingPicksFirst) {
    const auto picks = FirstRunPick::all({}, kNow);
    EXPECT_EQ(order(picks),
              (std::vector<ID>{ID::music, ID::timer, ID::plan, ID::agents, ID::googleCalendar, ID::meeting, ID::github,
                               ID::weather, ID::stripe, ID::vercel, ID::linear, ID::markets}));
    EXPECT_EQ(pickOf(picks, ID::music).detail, "Whatever\u2019s playing");
    EXPECT_EQ(pickOf(picks, ID::plan).detail, "Claude or ChatGPT plans");
    EXPECT_EQ(pickOf(picks, ID::agents).detail, "Claude Code or Codex");
    EXPECT_EQ(pickOf(picks, ID::meeting).detail, "Asks to see Calendar");
    EXPECT_EQ(pickOf(picks, ID::meeting).title, "Calendar");
    EXPECT_EQ(pickOf(picks, ID::github).detail, "Sign in with GitHub");
    EXPECT_EQ(pickOf(picks, ID::github).need, FirstRunPick::Need::vesk());
    EXPECT_EQ(pickOf(picks, ID::markets).instead->title, "From This Computer");
}

TEST(FirstRunPickTest, CodexAloneMakesThePlanFoundAndFirst) {
    FirstRunPick::Findings findings;
    findings.hasCodex = true;
    const auto picks = FirstRunPick::all(findings, kNow);
    ASSERT_EQ(picks.front().id, ID::plan);
    EXPECT_TRUE(picks.front().found);
    EXPECT_EQ(picks.front().need, FirstRunPick::Need::nothing());
    EXPECT_EQ(picks.front().detail, "Read through Codex");
}

TEST(FirstRunPickTest, FoundPicksKeepTableOrderWhateverTheirNeeds) {
    FirstRunPick::Findings findings;
    findings.agents = {Agent::codex};
    findings.musicApp = "Spotify";
    findings.ghSignedIn = true;
    const auto picks = FirstRunPick::all(findings, kNow);
    const auto ids = order(picks);
    const std::vector<ID> head(ids.begin(), ids.begin() + 4);
    EXPECT_EQ(head, (std::vector<ID>{ID::agents, ID::music, ID::github, ID::timer}));
    EXPECT_EQ(pickOf(picks, ID::music).detail, "Spotify, and the rest");
    EXPECT_EQ(pickOf(picks, ID::github).detail, "Signed in with gh");
}

struct PlanCase {
    const char* name;
    std::optional<UsageReading> usage;
    bool claude;
    std::string detail;
};

class PlanDetailTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanDetailTest, ReadsTheHeadline) {
    FirstRunPick::Findings findings;
    findings.claudeUsage = GetParam().usage;
    findings.hasClaudeCode = GetParam().claude;
    const auto picks = FirstRunPick::all(findings, kNow);
    EXPECT_EQ(pickOf(picks, ID::plan).detail, GetParam().detail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanDetailTest,
    ::testing::Values(PlanCase{"roundsHalfAway", readingWith(0.425, std::nullopt), true, "Claude · 43% used"},
                    PlanCase{"futureReset", readingWith(0.5, kNow + 60), false, "Claude · 50% used"},
                    PlanCase{"pastReset", readingWith(0.9, kNow - 1), true, "Claude · 0% used"},
                    PlanCase{"noMeters", UsageReading{}, true, "Read through Claude Code"},
                    PlanCase{"notFinite", readingWith(std::numeric_limits<double>::infinity(), std::nullopt), false,
                             "Claude or ChatGPT plans"},
                    PlanCase{"huge", readingWith(1e300, std::nullopt), true, "Read through Claude Code"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AgentsCase {
    std::vector<Agent> agents;
    std::string detail;
};

class AgentsDetailTest : public ::testing::TestWithParam<AgentsCase> {};

TEST_P(AgentsDetailTest, NamesTheAgents) {
    FirstRunPick::Findings findings;
    findings.agents = GetParam().agents;
    const auto picks = FirstRunPick::all(findings, kNow);
    EXPECT_EQ(pickOf(picks, ID::agents).detail, GetParam().detail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgentsDetailTest,
    ::testing::Values(AgentsCase{{Agent::cursor}, "Cursor"}, AgentsCase{{Agent::codex, Agent::cursor}, "Codex, Cursor"},
                    AgentsCase{{Agent::claudeCode, Agent::codex, Agent::cursor}, "Claude Code and 2 more"}));

TEST(FirstRunPickTest, CalendarAllowedNeedsNothing) {
    FirstRunPick::Findings findings;
    findings.calendarAllowed = true;
    const auto picks = FirstRunPick::all(findings, kNow);
    const auto& meeting = pickOf(picks, ID::meeting);
    EXPECT_EQ(meeting.detail, "Your next meeting");
    EXPECT_EQ(meeting.need, FirstRunPick::Need::nothing());
    EXPECT_TRUE(meeting.found);
}

TEST(FirstRunPickTest, RawValuesRoundTrip) {
    for (const auto id : allFirstRunPickIDs) EXPECT_EQ(firstRunPickIDNamed(rawValue(id)), id);
    EXPECT_EQ(firstRunPickIDNamed("Plan"), std::nullopt);
    EXPECT_EQ(firstRunPickIDNamed(""), std::nullopt);
}

// isWorking

VeskPtr card(std::string source, VeskState state, LayoutContent content, std::vector<VeskAction> actions = {}) {
    Vesk vesk;
    vesk.source.id = std::move(source);
    vesk.payload.id = "card";
    vesk.payload.state = state;
    vesk.payload.content = std::move(content);
    vesk.payload.actions = std::move(actions);
    return std::make_shared<const Vesk>(std::move(vesk));
}

LayoutContent textStat(std::string text) { return StatContent{TypedValue::text(std::move(text)), {}, {}, {}, {}}; }

struct WorkingCase {
    const char* name;
    std::vector<VeskPtr> cards;
    bool working;
};

class IsWorkingTest : public ::testing::TestWithParam<WorkingCase> {};

TEST_P(IsWorkingTest, JudgesTheSourcesCards) {
    EXPECT_EQ(FirstRunPick::isWorking("src", GetParam().cards), GetParam().working);
}

const auto kSignIn = VeskAction::button("sign-in", "Sign in", VeskAction::Role::Primary);
const auto kSignInPlain = VeskAction::button("sign-in", "Sign in");
const auto kOpen = VeskAction::button("open", "Open", VeskAction::Role::Primary);

INSTANTIATE_TEST_SUITE_P(
    Cases, IsWorkingTest,
    ::testing::Values(WorkingCase{"noCards", {}, false},
                    WorkingCase{"otherSourceOnly", {card("other", VeskState::Success, textStat("5"))}, false},
                    WorkingCase{"success", {card("src", VeskState::Success, textStat("5"))}, true},
                    WorkingCase{"failure", {card("src", VeskState::Failure, textStat("5"))}, false},
                    WorkingCase{"primarySignIn", {card("src", VeskState::Success, textStat("5"), {kSignIn})}, false},
                    WorkingCase{"plainSignIn", {card("src", VeskState::Success, textStat("5"), {kSignInPlain})}, true},
                    WorkingCase{"primaryOther", {card("src", VeskState::Success, textStat("5"), {kOpen})}, true},
                    WorkingCase{"emptyTextNoActions", {card("src", VeskState::Idle, textStat(""))}, false},
                    WorkingCase{"emptyTextWithAction", {card("src", VeskState::Idle, textStat(""), {kOpen})}, true},
                    WorkingCase{"emptyStateCounts", {card("src", VeskState::Empty, textStat("x"))}, true},
                    WorkingCase{"oneBadAmongGood",
                                {card("src", VeskState::Success, textStat("5")),
                                 card("src", VeskState::Failure, textStat("5"))},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// place

struct PlaceCase {
    const char* name;
    NotchLayout before;
    std::string key;
    NotchLayout after;
};

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, PlacesByTheTable) {
    NotchLayout layout = GetParam().before;
    FirstRunPick::place(GetParam().key, layout);
    EXPECT_EQ(layout, GetParam().after);
}

NotchLayout layoutOf(std::vector<EarItem> left, std::vector<EarItem> right, std::vector<PanelItem> panel) {
    NotchLayout layout;
    layout.left = std::move(left);
    layout.right = std::move(right);
    layout.panel = std::move(panel);
    return layout;
}

const EarItem kPet{"builtin.pip", EarRule::Always, ChipStyle::Icon};
const EarItem kMusicEar{"builtin.nowplaying", EarRule::WhenActive, ChipStyle::IconAndValue};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceTest,
    ::testing::Values(
        PlaceCase{"petIntoEmpty", {}, "builtin.pip", layoutOf({kPet}, {}, {})},
        PlaceCase{"petGoesFirst", layoutOf({kMusicEar}, {}, {}), "builtin.pip", layoutOf({kPet, kMusicEar}, {}, {})},
        PlaceCase{"inPanelOnlyUnchanged", layoutOf({}, {}, {{"builtin.usage", PanelSize::Card, {}}}), "builtin.usage",
                  layoutOf({}, {}, {{"builtin.usage", PanelSize::Card, {}}})},
        PlaceCase{"usage",
                  {},
                  "builtin.usage",
                  layoutOf({}, {{"builtin.usage", EarRule::Always, ChipStyle::IconAndValue}},
                           {{"builtin.usage", PanelSize::Row, {}}})},
        PlaceCase{"music", layoutOf({kPet}, {}, {}), "builtin.nowplaying",
                  layoutOf({kPet, kMusicEar}, {}, {{"builtin.nowplaying", PanelSize::Row, {}}})},
        PlaceCase{"battery",
                  {},
                  "builtin.battery",
                  layoutOf({}, {{"builtin.battery", EarRule::Alerts, ChipStyle::IconAndValue}}, {})},
        PlaceCase{
            "weatherPanelOnly", {}, "builtin.weather", layoutOf({}, {}, {{"builtin.weather", PanelSize::Tile, {}}})},
        PlaceCase{"github",
                  {},
                  "dev.nimbril.github",
                  layoutOf({}, {{"dev.nimbril.github", EarRule::Alerts, ChipStyle::IconAndValue}},
                           {{"dev.nimbril.github", PanelSize::Row, {}}})},
        PlaceCase{
            "linearNoEar", {}, "dev.nimbril.linear", layoutOf({}, {}, {{"dev.nimbril.linear", PanelSize::Row, {}}})},
        PlaceCase{"stripeLeftAlways",
                  {},
                  "dev.nimbril.stripe",
                  layoutOf({{"dev.nimbril.stripe", EarRule::Always, ChipStyle::IconAndValue}}, {},
                           {{"dev.nimbril.stripe", PanelSize::Tile, {}}})},
        PlaceCase{
            "unknownAfterPet", layoutOf({kPet, kMusicEar}, {}, {{"builtin.nowplaying", PanelSize::Row, {}}}),
            "dev.nimbril.claude-code",
            layoutOf({kPet, {"dev.nimbril.claude-code", EarRule::WhenActive, ChipStyle::IconAndValue}, kMusicEar}, {},
                     {{"dev.nimbril.claude-code", PanelSize::Row, {}}, {"builtin.nowplaying", PanelSize::Row, {}}})},
        PlaceCase{"unknownWithoutPet", layoutOf({kMusicEar}, {}, {}), "vesk.head",
                  layoutOf({{"vesk.head", EarRule::WhenActive, ChipStyle::IconAndValue}, kMusicEar}, {},
                           {{"vesk.head", PanelSize::Row, {}}})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace first_run_pick_test
}  // namespace nimbril
