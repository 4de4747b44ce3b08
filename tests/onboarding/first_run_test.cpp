#include "app/onboarding/first_run/first_run.h"

#include "tests/onboarding/first_run_fixture.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace first_run_test {

using testing_first_run::FirstRunWorld;
using Beat = FirstRun::Beat;
using ID = FirstRunPick::ID;
using Sound = FirstRunSoundMoment;

class FirstRunTest : public ::testing::Test {
protected:
    FirstRunWorld world;

    void placeInitially(const std::vector<std::string>& keys) {
        NotchLayout layout;
        for (const auto& key : keys) FirstRunPick::place(key, layout);
        world.layouts.setLayout(layout);
    }
    const NotchLayout& layout() { return world.layouts.layout(); }
};

// The initialiser

struct TintCase {
    std::optional<IconTint> stored;
    std::size_t draw;
    IconTint expected;
};

class HatchTintTest : public ::testing::TestWithParam<TintCase> {};

TEST_P(HatchTintTest, StoredTintElseUniformOverNine) {
    FirstRunWorld world;
    if (GetParam().stored) {
        NotchLayout layout;
        layout.appearance["builtin.pip"].tint = GetParam().stored;
        world.layouts.setLayout(layout);
    }
    world.randomPick = GetParam().draw;
    const auto run = world.make();
    EXPECT_EQ(run->hatchTint(), GetParam().expected);
    EXPECT_EQ(world.randomRange, GetParam().stored ? 0u : 9u);
}

INSTANTIATE_TEST_SUITE_P(Cases, HatchTintTest,
                         ::testing::Values(TintCase{IconTint::White, 0, IconTint::White},
                                         TintCase{IconTint::Red, 3, IconTint::Red},
                                         TintCase{std::nullopt, 0, IconTint::Blue},
                                         TintCase{std::nullopt, 8, IconTint::Teal},
                                         TintCase{std::nullopt, 99, IconTint::Teal}));

TEST_F(FirstRunTest, AnAppearanceWithoutTintDraws) {
    NotchLayout stored;
    stored.appearance["builtin.pip"].label = "Pal";
    world.layouts.setLayout(stored);
    world.randomPick = 4;
    EXPECT_EQ(world.make()->hatchTint(), IconTint::Orange);
}

struct PreselectCase {
    const char* name;
    std::vector<std::string> placed;
    std::set<ID> chosen;
};

class PreselectTest : public ::testing::TestWithParam<PreselectCase> {};

TEST_P(PreselectTest, ChoosesWhatTheLayoutAlreadyPlaces) {
    FirstRunWorld world;
    NotchLayout layout;
    for (const auto& key : GetParam().placed) FirstRunPick::place(key, layout);
    world.layouts.setLayout(layout);
    EXPECT_EQ(world.make()->chosen(), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreselectTest,
                         ::testing::Values(PreselectCase{"empty", {}, {}},
                                         PreselectCase{"music", {"builtin.nowplaying"}, {ID::music}},
                                         PreselectCase{"codexAlone", {"dev.nimbril.codex"}, {ID::agents}},
                                         PreselectCase{"several",
                                                       {"builtin.timer", "builtin.usage", "dev.nimbril.cursor"},
                                                       {ID::timer, ID::plan, ID::agents}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LookCase {
    const char* name;
    std::optional<PreferenceValue> form;
    PipLook::Form expected;
};

class CurrentLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(CurrentLookTest, FallsBackPerPart) {
    FirstRunWorld world;
    if (GetParam().form) world.builtins.values[{"builtin.pip", "form"}] = *GetParam().form;
    world.builtins.values[{"builtin.pip", "hat"}] = std::string("crown");
    world.builtins.values[{"builtin.pip", "eyes"}] = std::string("laser");
    const auto run = world.make();
    EXPECT_EQ(run->look().form, GetParam().expected);
    EXPECT_EQ(run->look().hat, PipLook::Hat::Crown);
    EXPECT_EQ(run->look().eyes, PipLook::Eyes::Nothing);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentLookTest,
                         ::testing::Values(LookCase{"ghost", std::string("ghost"), PipLook::Form::Ghost},
                                         LookCase{"number", 3.0, PipLook::Form::Blob},
                                         LookCase{"unknown", std::string("dragon"), PipLook::Form::Blob},
                                         LookCase{"missing", std::nullopt, PipLook::Form::Blob}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstRunTest, GivenFindingsNothingIsLookedAt) {
    const auto run = world.make();
    EXPECT_EQ(world.agents.refreshes, 0);
    EXPECT_TRUE(run->opensAtLogin());
    EXPECT_EQ(run->beat(), Beat::waking);
}

// Notification

TEST_F(FirstRunTest, EqualWritesAreSilentAndBeatChangesCallOnChangeOnce) {
    const auto run = world.make();
    int observed = 0;
    int changes = 0;
    const Subscription observing = run->observe([&] { ++observed; });
    run->onChange = [&] { ++changes; };
    run->setQueue({});
    run->setDressSlot(FirstRun::DressSlot::hat);
    run->dress(run->look());
    EXPECT_EQ(observed, 0);
    run->advance();  // waking -> hello
    EXPECT_EQ(run->beat(), Beat::hello);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(observed, 1);
}

// Beats

TEST_F(FirstRunTest, HelloHatchesOnceThenDresses) {
    world.randomPick = 2;
    const auto run = world.make();
    run->advance();
    run->advance();
    EXPECT_EQ(run->beat(), Beat::dress);
    EXPECT_TRUE(run->hatched());
    EXPECT_EQ(world.sounds, (std::vector<Sound>{Sound::wake, Sound::hatch}));
    ASSERT_EQ(layout().left.size(), 1u);
    EXPECT_EQ(layout().left[0].style, ChipStyle::Icon);
    EXPECT_EQ(layout().appearance.at("builtin.pip").tint, IconTint::Purple);
}

TEST_F(FirstRunTest, HatchingKeepsAStoredTint) {
    NotchLayout stored;
    stored.appearance["builtin.pip"].tint = IconTint::Gray;
    world.layouts.setLayout(stored);
    const auto run = world.make();
    run->advance();
    run->advance();
    EXPECT_EQ(layout().appearance.at("builtin.pip").tint, IconTint::Gray);
}

struct StageCase {
    Beat beat;
    bool away;
    bool stage;
};

class HasStageTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(HasStageTest, FollowsBeatAndAway) {
    FirstRunWorld world;
    const auto run = world.make({}, true);
    run->preview(GetParam().beat, {}, {});
    if (GetParam().away) {
        // stepAway does nothing at tryIt; the table still asks for the stage there.
        run->stepAway();
    }
    EXPECT_EQ(run->hasStage(), GetParam().stage);
}

INSTANTIATE_TEST_SUITE_P(Cases, HasStageTest,
                         ::testing::Values(StageCase{Beat::waking, true, true}, StageCase{Beat::waking, false, true},
                                         StageCase{Beat::hello, false, true}, StageCase{Beat::hello, true, false},
                                         StageCase{Beat::connect, true, false}, StageCase{Beat::pick, false, true},
                                         StageCase{Beat::tryIt, false, false}, StageCase{Beat::tryIt, true, false}));

struct MeasureCase {
    double first;
    double second;
    double stored;
    int notes;
};

class MeasuredTest : public ::testing::TestWithParam<MeasureCase> {};

// A height is the notch's business alone: its host hears of a change of more than half a point,
// the views observing the onboarding of none.
TEST_P(MeasuredTest, IgnoresHalfAPoint) {
    FirstRunWorld world;
    const auto run = world.make();
    run->preview(Beat::pick, {}, {});
    run->measured(GetParam().first, Beat::pick);
    int told = 0;
    int observed = 0;
    run->onChange = [&] { ++told; };
    const Subscription observing = run->observe([&] { ++observed; });
    run->measured(GetParam().second, Beat::pick);
    EXPECT_DOUBLE_EQ(run->contentHeights().count(Beat::pick) ? run->contentHeights().at(Beat::pick) : 0,
                     GetParam().stored);
    EXPECT_EQ(told, GetParam().notes);
    EXPECT_EQ(observed, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasuredTest,
                         ::testing::Values(MeasureCase{100, 100.4, 100, 0}, MeasureCase{100, 100.6, 100.6, 1},
                                         MeasureCase{100, 99.5, 100, 0}, MeasureCase{0.3, 0.3, 0, 0},
                                         MeasureCase{100, std::nan(""), 100, 0}));

// The notch sizes itself by the playing beat's height, so its host hears of each new one; a
// height measured for another beat leaves it be.
TEST(FirstRunMeasuredTest, ANewHeightOfThePlayingBeatTellsTheHost) {
    FirstRunWorld world;
    const auto run = world.make();
    run->preview(Beat::connect, {}, {});
    int told = 0;
    run->onChange = [&] { ++told; };
    run->measured(228, Beat::connect);
    EXPECT_EQ(told, 1);
    run->measured(228.2, Beat::connect);
    EXPECT_EQ(told, 1) << "under half a point is the same height";
    run->measured(300, Beat::pick);
    EXPECT_EQ(told, 1) << "another beat's height";
    run->measured(180, Beat::connect);
    EXPECT_EQ(told, 2);
    EXPECT_DOUBLE_EQ(run->contentHeights().at(Beat::connect), 180);
}

// Picks

TEST_F(FirstRunTest, ToggleOnAndOffRestoresTheLayoutWithOneTick) {
    const auto run = world.make();
    const NotchLayout before = layout();
    run->toggle(ID::timer);
    EXPECT_TRUE(run->chosen().contains(ID::timer));
    EXPECT_TRUE(layout().placedKeys().contains("builtin.timer"));
    run->toggle(ID::timer);
    EXPECT_EQ(layout(), before);
    EXPECT_EQ(world.sounds, std::vector<Sound>{Sound::tick});
}

TEST_F(FirstRunTest, ToggleOnAPickThatNeedsSomethingOnlyChoosesIt) {
    const auto run = world.make();
    for (const ID id : {ID::weather, ID::agents, ID::stripe}) run->toggle(id);
    EXPECT_EQ(run->chosen(), (std::set<ID>{ID::weather, ID::agents, ID::stripe}));
    EXPECT_TRUE(layout().placedKeys().empty());
    EXPECT_TRUE(world.sounds.empty());
}

TEST_F(FirstRunTest, PickFoundRunsOnceAndSkipsChosen) {
    FirstRunPick::Findings findings;
    findings.musicApp = "Spotify";
    findings.hasCodex = true;
    placeInitially({"builtin.nowplaying"});
    const auto run = world.make(findings);
    run->advance();
    run->advance();
    run->advance();  // dress -> pick: plan joins, music was chosen already
    EXPECT_EQ(run->beat(), Beat::pick);
    EXPECT_EQ(run->chosen(), (std::set<ID>{ID::music, ID::plan}));
    EXPECT_TRUE(layout().placedKeys().contains("builtin.usage"));
    EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), Sound::tick), 1);
}

// Connecting

TEST_F(FirstRunTest, OnlyNeedNothingPicksGoStraightToTryIt) {
    const auto run = world.make();
    for (int beat = 0; beat < 3; ++beat) run->advance();
    run->toggle(ID::timer);
    run->advance();
    EXPECT_EQ(run->beat(), Beat::tryIt);
    EXPECT_EQ(world.completed, 1);
    EXPECT_EQ(world.sounds.back(), Sound::done);
    EXPECT_TRUE(run->queue().empty());
    EXPECT_TRUE(layout().tools.empty());
}

TEST_F(FirstRunTest, ConnectedAgentIsPlacedAndNotQueued) {
    FirstRunPick::Findings findings;
    findings.agents = {Agent::claudeCode, Agent::codex};
    world.agents.statuses[Agent::codex] = {IntegrationStatus::Kind::connected, {}};
    placeInitially({"builtin.pip"});
    NotchLayout tray = layout();
    tray.tools = {"tool.jwt"};
    world.layouts.setLayout(tray);
    const auto run = world.make(findings);
    run->preview(Beat::pick, {ID::agents}, {});
    run->advance();
    EXPECT_TRUE(layout().placedKeys().contains("dev.nimbril.codex"));
    EXPECT_FALSE(layout().placedKeys().contains("dev.nimbril.claude-code"));
    EXPECT_EQ(run->beat(), Beat::tryIt);
    EXPECT_EQ(layout().tools, (std::vector<std::string>{"tool.jwt", "tool.http", "tool.timestamp"}));
}

TEST_F(FirstRunTest, QueueInTableOrderWithKeptCountAndVeskHeadPlaced) {
    world.install("dev.nimbril.github", "GitHub");
    const auto run = world.make();
    run->preview(Beat::pick, {ID::stripe, ID::weather, ID::github}, {});
    run->advance();
    EXPECT_EQ(run->beat(), Beat::connect);
    EXPECT_EQ(run->queue(), (std::vector<ID>{ID::github, ID::weather, ID::stripe}));
    EXPECT_EQ(run->queueCount(), 3);
    EXPECT_TRUE(layout().placedKeys().contains("dev.nimbril.github"));
    EXPECT_FALSE(layout().placedKeys().contains("builtin.weather"));

    // A head that does not work: advance leaves it, next(keeping: true) drops it like a skip.
    run->advance();
    EXPECT_EQ(run->queue().size(), 3u);
    run->next(true);
    EXPECT_FALSE(run->chosen().contains(ID::github));
    EXPECT_FALSE(layout().placedKeys().contains("dev.nimbril.github"));
    EXPECT_TRUE(layout().placedKeys().contains("builtin.weather"));

    // A head that works: advance keeps it with a tick.
    world.addCard("builtin.weather", VeskState::Success);
    world.sounds.clear();
    run->advance();
    EXPECT_TRUE(run->chosen().contains(ID::weather));
    EXPECT_EQ(run->queue(), std::vector<ID>{ID::stripe});
    EXPECT_EQ(run->queueCount(), 3);

    run->next(false);
    EXPECT_TRUE(run->queue().empty());
    EXPECT_EQ(run->queueCount(), 3);
    EXPECT_EQ(run->beat(), Beat::tryIt);
    EXPECT_EQ(world.completed, 1);
}

TEST_F(FirstRunTest, SaveKeepsOtherPicksEntriesAndRunsTheExtension) {
    const auto run = world.make();
    run->setEntry("dev.nimbril.stripe.apiKey", "sk");
    run->setEntry("dev.nimbril.vercel.token", "tok");
    run->setEditingSettings(true);
    run->save({{"apiKey", std::string("sk")}}, *run->pick(ID::stripe));
    EXPECT_EQ(run->entries(), (std::map<std::string, std::string>{{"dev.nimbril.vercel.token", "tok"}}));
    EXPECT_FALSE(run->isEditingSettings());
    EXPECT_EQ(std::get<std::string>(*world.extensions.preferenceValue("apiKey", "dev.nimbril.stripe")), "sk");
    EXPECT_TRUE(layout().placedKeys().contains("dev.nimbril.stripe"));
    EXPECT_EQ(world.ranNow, std::vector<std::string>{"dev.nimbril.stripe"});
}

// Stepping away

TEST_F(FirstRunTest, AwayWatchFiresOnceAndReArms) {
    const auto run = world.make();
    for (int beat = 0; beat < 3; ++beat) run->advance();
    run->toggle(ID::weather);
    run->advance();  // weather is the vesk head, placed
    ASSERT_EQ(run->beat(), Beat::connect);
    world.sounds.clear();
    std::vector<ID> ready;
    run->onReadyWhileAway = [&](const FirstRunPick& pick) { ready.push_back(pick.id); };
    run->stepAway();
    run->stepAway();
    world.addCard("builtin.weather", VeskState::Failure);
    run->sourcesChanged();
    EXPECT_TRUE(ready.empty());
    world.cards.clear();
    world.addCard("builtin.weather", VeskState::Success);
    run->sourcesChanged();
    run->sourcesChanged();
    EXPECT_EQ(ready, std::vector<ID>{ID::weather});
    EXPECT_EQ(world.sounds, std::vector<Sound>{Sound::tick});
    EXPECT_EQ(run->queue(), std::vector<ID>{ID::weather});
}

// Views that glance at the cards hear of every change, away or not, without the state's own
// observers being told of a change it did not make.
TEST_F(FirstRunTest, CardObserversHearEveryChangeOfTheCards) {
    const auto run = world.make();
    int cardChanges = 0;
    int stateChanges = 0;
    const Subscription observingCards = run->observeCards([&] { ++cardChanges; });
    const Subscription observingState = run->observe([&] { ++stateChanges; });
    run->sourcesChanged();
    world.addCard("builtin.weather", VeskState::Success);
    run->sourcesChanged();
    EXPECT_EQ(cardChanges, 2);
    EXPECT_EQ(stateChanges, 0);
}

TEST_F(FirstRunTest, ComeBackAtWakingWakes) {
    const auto run = world.make();
    run->stepAway();
    EXPECT_TRUE(run->isAway());
    run->comeBack();
    EXPECT_EQ(run->beat(), Beat::hello);
    EXPECT_FALSE(run->isAway());
    EXPECT_EQ(world.sounds, std::vector<Sound>{Sound::wake});
}

// Finishing

struct LoginCase {
    bool opensAtLogin;
    bool onOrPending;
    int enables;
};

class LoginChoiceTest : public ::testing::TestWithParam<LoginCase> {};

TEST_P(LoginChoiceTest, LeavingTryItAppliesTheChoiceAndEndsOnce) {
    FirstRunWorld world;
    world.loginOnOrPending = GetParam().onOrPending;
    const auto run = world.make({}, true);
    int finished = 0;
    run->onFinish = [&] { ++finished; };
    run->preview(Beat::tryIt, {}, {});
    run->setOpensAtLogin(GetParam().opensAtLogin);
    run->setEntry("dev.nimbril.stripe.apiKey", "secret");
    run->advance();
    run->advance();
    EXPECT_EQ(world.loginEnables, GetParam().enables);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(run->isOver());
    EXPECT_TRUE(run->entries().empty());
    EXPECT_EQ(world.completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginChoiceTest,
                         ::testing::Values(LoginCase{true, false, 1}, LoginCase{true, true, 0},
                                         LoginCase{false, false, 0}));

TEST_F(FirstRunTest, SkipPlacesFourKeysOnlyOnAnEmptyLayout) {
    const auto run = world.make();
    run->skip();
    EXPECT_EQ(layout().left,
              (std::vector<EarItem>{{"builtin.pip", EarRule::Always, ChipStyle::Icon},
                                    {"builtin.nowplaying", EarRule::WhenActive, ChipStyle::IconAndValue}}));
    EXPECT_EQ(layout().right, (std::vector<EarItem>{{"builtin.timer", EarRule::WhenActive, ChipStyle::IconAndValue},
                                                    {"builtin.battery", EarRule::Alerts, ChipStyle::IconAndValue}}));
    EXPECT_TRUE(run->isOver());

    FirstRunWorld other;
    NotchLayout one;
    one.panel.push_back({"builtin.weather", PanelSize::Tile, {}});
    other.layouts.setLayout(one);
    const auto second = other.make();
    second->skip();
    EXPECT_EQ(other.layouts.layout(), one);
    EXPECT_EQ(other.completed, 1);
}

TEST_F(FirstRunTest, NothingWritesTheLayoutOrSoundsOnceOver) {
    const auto run = world.make();
    run->advance();  // hello
    NotchLayout one;
    one.panel.push_back({"builtin.weather", PanelSize::Tile, {}});
    world.layouts.setLayout(one);
    run->skip();
    world.sounds.clear();
    run->advance();  // the hello beat's late continue must not hatch
    run->toggle(ID::timer);
    run->tint(IconTint::Green);
    EXPECT_FALSE(run->hatched());
    EXPECT_EQ(layout(), one);
    EXPECT_TRUE(world.sounds.empty());
}

TEST_F(FirstRunTest, HotkeyCountsOnlyAtTryIt) {
    const auto run = world.make({}, true);
    run->preview(Beat::connect, {}, {});
    run->notedHotkey();
    EXPECT_FALSE(run->usedHotkey());
    run->preview(Beat::tryIt, {}, {});
    run->notedHotkey();
    EXPECT_TRUE(run->usedHotkey());
}

TEST_F(FirstRunTest, PreviewIsQuietHatchedAndQueuesAfterToggling) {
    const auto run = world.make();
    run->preview(Beat::dress, {ID::timer}, {ID::timer, ID::weather});
    EXPECT_TRUE(run->hatched());
    EXPECT_TRUE(world.sounds.empty());
    EXPECT_TRUE(layout().appearance.at("builtin.pip").tint.has_value());
    EXPECT_EQ(run->queue(), (std::vector<ID>{ID::timer, ID::weather}));
    EXPECT_EQ(run->queueCount(), 2);
    EXPECT_TRUE(layout().placedKeys().contains("builtin.timer"));
    EXPECT_TRUE(layout().placedKeys().contains("builtin.weather"));
}

// The pet

TEST_F(FirstRunTest, DressWritesAllFivePartsInOrder) {
    const auto run = world.make();
    PipLook look;
    look.hat = PipLook::Hat::Wizard;
    run->dress(look);
    EXPECT_EQ(world.builtins.writes, (std::vector<std::string>{"form", "hat", "eyes", "neck", "pattern"}));
    EXPECT_EQ(std::get<std::string>(*world.builtins.preferenceValue("hat", "builtin.pip")), "wizard");
    EXPECT_EQ(std::get<std::string>(*world.builtins.preferenceValue("eyes", "builtin.pip")), "nothing");
}

struct RenameCase {
    std::string typed;
    std::optional<std::string> stored;
};

class RenameTest : public ::testing::TestWithParam<RenameCase> {};

TEST_P(RenameTest, TrimsOrRemoves) {
    FirstRunWorld world;
    world.builtins.values[{"builtin.pip", "name"}] = std::string("Old");
    world.make()->rename(GetParam().typed);
    const auto stored = world.builtins.preferenceValue("name", "builtin.pip");
    if (GetParam().stored)
        EXPECT_EQ(std::get<std::string>(*stored), *GetParam().stored);
    else
        EXPECT_FALSE(stored.has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, RenameTest,
                         ::testing::Values(RenameCase{"  Pip \n", "Pip"}, RenameCase{"   ", std::nullopt},
                                         RenameCase{"", std::nullopt}, RenameCase{"Sir  Pip", "Sir  Pip"}));

struct TintWriteCase {
    const char* name;
    std::optional<VeskAppearance> before;
    IconTint tint;
    std::optional<VeskAppearance> after;
};

class TintTest : public ::testing::TestWithParam<TintWriteCase> {};

TEST_P(TintTest, WritesThePetsAppearance) {
    FirstRunWorld world;
    NotchLayout stored;
    if (GetParam().before) stored.appearance["builtin.pip"] = *GetParam().before;
    world.layouts.setLayout(stored);
    world.make()->tint(GetParam().tint);
    const auto& appearance = world.layouts.layout().appearance;
    const auto entry = appearance.find("builtin.pip");
    if (GetParam().after) {
        ASSERT_NE(entry, appearance.end());
        EXPECT_EQ(entry->second, *GetParam().after);
    } else {
        EXPECT_EQ(entry, appearance.end());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TintTest,
    ::testing::Values(TintWriteCase{"whiteDropsTintOnly", VeskAppearance{IconTint::Pink, std::nullopt, true},
                                  IconTint::White, std::nullopt},
                    TintWriteCase{"whiteKeepsLabel", VeskAppearance{IconTint::Pink, "Pal", true}, IconTint::White,
                                  VeskAppearance{std::nullopt, "Pal", true}},
                    TintWriteCase{"whiteKeepsNoPeeks", VeskAppearance{IconTint::Pink, std::nullopt, false},
                                  IconTint::White, VeskAppearance{std::nullopt, std::nullopt, false}},
                    TintWriteCase{"newEntry", std::nullopt, IconTint::Mint,
                                  VeskAppearance{IconTint::Mint, std::nullopt, true}},
                    TintWriteCase{"keepsLabel", VeskAppearance{std::nullopt, "Pal", false}, IconTint::Teal,
                                  VeskAppearance{IconTint::Teal, "Pal", false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace first_run_test
}  // namespace nimbril
