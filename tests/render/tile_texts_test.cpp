#include "app/render/components/tile_texts.h"

#include <gtest/gtest.h>

#include "app/model/layout_content.h"

namespace nimbril {
namespace tile_texts_test {

Vesk card(LayoutContent content, VeskState state = VeskState::Running) {
    Vesk vesk;
    vesk.payload.id = "src/a";
    vesk.payload.title = "Deploy";
    vesk.payload.state = state;
    vesk.payload.content = std::move(content);
    return vesk;
}

VeskAction button(std::string id, std::optional<std::string> icon = "bolt.fill",
                  VeskAction::Role role = VeskAction::Role::Default) {
    VeskAction action{.id = std::move(id), .label = "Go", .role = role};
    action.icon = std::move(icon);
    return action;
}

ListItem item(std::optional<VeskState> state) {
    ListItem made;
    made.id = "i";
    made.title = "Item";
    made.state = state;
    return made;
}

// 2026-03-02 12:00 UTC.
constexpr double kNow = 1772452800;

const Calendar& utc() {
    static const Calendar calendar("UTC", "en_US");
    return calendar;
}

TEST(TileTextsTest, ValueLinesThatAreText) {
    ProgressContent steps;
    steps.stepIndex = 2;
    steps.stepCount = 5;
    ProgressContent half;
    half.fraction = 0.5;
    ScoreContent score;
    score.sides = {{"Home", std::nullopt, "2", std::nullopt}, {"Away", std::nullopt, "1", std::nullopt}};
    MonthContent badDay;
    badDay.today = "not a day";
    MonthContent goodDay;
    goodDay.today = "2026-06-09";
    struct Case {
        const char* name;
        LayoutContent content;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"progress without a step", ProgressContent{}, "Working"},
        {"progress with step numbers only", steps, "Working"},
        {"progress with a fraction", half, "50%"},
        {"score", score, "2\u20131"},
        {"month with a bad today", badDay, "\u2014"},
        {"month: weekday and day as the locale writes them", goodDay, "9 Tue"},
        {"stat draws its own value", StatContent{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(tileValueText(card(c.content), utc()), c.value) << c.name;
}

TEST(TileTextsTest, AMetersValueIsItsFirstGaugeAsAWholePercent) {
    MeterContent none;
    MeterContent two;
    two.meters = {Meter{.label = "Session", .fraction = 0.426}, Meter{.label = "Week", .fraction = 0.9}};
    EXPECT_EQ(meterTileValue(none), TypedValue::percent(0, 0));
    EXPECT_EQ(meterTileValue(two), TypedValue::percent(0.426, 0));
}

TEST(TileTextsTest, AProgressStripCountsTheStagesBeyondSix) {
    struct Case {
        std::optional<std::size_t> stages;
        int hidden;
    };
    const Case cases[] = {{std::nullopt, 0}, {1, 0}, {2, 0}, {6, 0}, {7, 1}, {8, 2}};
    for (const Case& c : cases) {
        ProgressContent progress;
        if (c.stages) progress.stages = std::vector<Stage>(*c.stages, Stage{.name = "s"});
        EXPECT_EQ(tileHiddenStages(progress), c.hidden) << (c.stages ? int(*c.stages) : -1);
    }
}

TEST(TileTextsTest, AStatsTrendFollowsTheSignOfItsDeltaUnlessDimmed) {
    const auto stat = [](double value, std::optional<double> reference, std::optional<bool> upIsGood = {}) {
        StatContent content;
        content.value = TypedValue::number(value);
        if (reference) content.reference = TypedValue::number(*reference);
        content.upIsGood = upIsGood;
        return content;
    };
    struct Case {
        const char* name;
        LayoutContent content;
        VeskState state;
        TileTrend trend;
    };
    const Case cases[] = {
        {"up", stat(3, 2), VeskState::Running, {true, Trend::Up, true}},
        {"up where down is good", stat(3, 2, false), VeskState::Running, {true, Trend::Up, false}},
        {"down", stat(1, 2), VeskState::Idle, {true, Trend::Down, true}},
        {"flat", stat(2, 2), VeskState::Running, {true, Trend::Flat, true}},
        {"no reference", stat(2, std::nullopt), VeskState::Running, {false, Trend::Flat, true}},
        {"offline", stat(3, 2), VeskState::Offline, {false, Trend::Up, true}},
        {"not a stat", ListContent{}, VeskState::Running, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tileTrend(card(c.content, c.state)), c.trend) << c.name;
}

TEST(TileTextsTest, DetailFallbacksByLayout) {
    ProgressContent steps;
    steps.stepIndex = 2;
    steps.stepCount = 5;
    ProgressContent onlyIndex;
    onlyIndex.stepIndex = 2;
    ListContent troubled;
    troubled.items = {item(VeskState::Attention), item(VeskState::Attention), item(VeskState::Failure),
                      item(VeskState::Running)};
    ListContent one;
    one.items = {item(std::nullopt)};
    ListContent three;
    three.items = {item(std::nullopt), item(std::nullopt), item(std::nullopt)};
    ListContent counted = one;
    counted.total = 12;
    ChecklistContent allDone;
    allDone.items = {{"a", "Milk", true, std::nullopt}};
    ChecklistContent next;
    next.items = {{"a", "Milk", true, std::nullopt}, {"b", "Eggs", false, std::nullopt}};
    ClipsContent oneClip;
    oneClip.clips.resize(1);
    ClipsContent twoClips;
    twoClips.clips.resize(2);
    FilesContent files;
    files.files = {"/a", "/b", "/c"};
    ScoreContent score;
    score.sides = {{"Lakers", std::nullopt, "90", std::nullopt}, {"Celtics", "BOS", "88", std::nullopt}};
    score.clock = "Q4 2:10";
    MonthContent month;
    month.today = "2026-06-09";
    month.counts = {{"2026-06-09", 3}};
    MonthContent datesOnly = month;
    datesOnly.datesOnly = true;
    MonthContent emptyMonth;
    emptyMonth.today = "2026-06-09";
    struct Case {
        const char* name;
        LayoutContent content;
        std::optional<std::string> detail;
    };
    const Case cases[] = {
        {"step n of m", steps, "Step 2 of 5"},
        {"step numbers need both", onlyIndex, std::nullopt},
        {"list states, first two", troubled, "2 need you \u00b7 1 failing"},
        {"one item", one, "1 item"},
        {"three items", three, "3 items"},
        {"the list's total", counted, "12 items"},
        {"checklist all done", allDone, "All done"},
        {"checklist's next item", next, "Eggs"},
        {"empty checklist", ChecklistContent{}, "Nothing on it yet"},
        {"one copy", oneClip, "1 copy"},
        {"two copies", twoClips, "2 copies"},
        {"files", files, "3 files"},
        {"score names and clock", score, "LAK\u2013BOS \u00b7 Q4 2:10"},
        {"month events", month, "3 events today"},
        {"month dates only", datesOnly, std::nullopt},
        {"month with nothing", emptyMonth, "Nothing on today"},
    };
    for (const Case& c : cases) EXPECT_EQ(tileDetail(card(c.content), utc(), kNow), c.detail) << c.name;
}

TEST(TileTextsTest, SubtitlesWinExceptOnClipsAndMetersThatAreWell) {
    Vesk clips = card(ClipsContent{{ClipItem{}}, std::nullopt});
    clips.payload.subtitle = "Recent";
    EXPECT_EQ(tileDetail(clips, utc(), kNow), "1 copy");

    Vesk stat = card(StatContent{});
    stat.payload.subtitle = "Ran `make`";
    EXPECT_EQ(tileDetail(stat, utc(), kNow), "Ran make");

    MeterContent gauge;
    gauge.meters = {Meter{"Weekly", 0.4, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    Vesk well = card(gauge);
    well.payload.subtitle = "Plan";
    EXPECT_EQ(tileDetail(well, utc(), kNow), "Weekly");
    Vesk troubled = card(gauge, VeskState::Attention);
    troubled.payload.subtitle = "Plan";
    EXPECT_EQ(tileDetail(troubled, utc(), kNow), "Plan");
    troubled.payload.subtitle.reset();
    EXPECT_EQ(tileDetail(troubled, utc(), kNow), "Weekly");
}

// A tile is read as one element: title, the value line's text, the detail, the state's word.
TEST(TileTextsTest, ASpokenTileSaysItsValueDetailAndState) {
    ProgressContent half;
    half.fraction = 0.5;
    Vesk withSubtitle = card(half);
    withSubtitle.payload.subtitle = "Ran `make`";
    Vesk failed = card(StatContent{}, VeskState::Failure);
    failed.payload.subtitle = "3 errors";
    struct Case {
        const char* name;
        Vesk vesk;
        std::string spoken;
    };
    const Case cases[] = {
        {"a value and a detail", withSubtitle, "Deploy, 50%, Ran make, running"},
        {"a value without a detail", card(half, VeskState::Idle), "Deploy, 50%, idle"},
        {"a stat draws its value itself: its detail and state", failed, "Deploy, 3 errors, failed"},
    };
    for (const Case& c : cases) EXPECT_EQ(tileSpokenLabel(c.vesk, utc(), kNow), c.spoken) << c.name;
}

TEST(TileTextsTest, AWellMeterNamesItsFirstGaugeWithItsCaption) {
    struct Case {
        const char* name;
        Meter gauge;
        std::string detail;
    };
    const Case cases[] = {
        {"used of limit",
         Meter{"Tokens", 0.4, std::nullopt, TypedValue::number(2), TypedValue::number(5), std::nullopt},
         "Tokens \u00b7 2 of 5"},
        {"reset ahead", Meter{"Weekly", 0.4, kNow + 3 * 3600, std::nullopt, std::nullopt, std::nullopt},
         "Weekly \u00b7 resets 3\u202fPM"},
        {"reset passed", Meter{"Weekly", 0.4, kNow - 60, std::nullopt, std::nullopt, std::nullopt}, "Weekly"},
        {"no caption", Meter{"Weekly", 0.4, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, "Weekly"},
    };
    for (const Case& c : cases) {
        MeterContent content;
        content.meters = {c.gauge, Meter{"Other", 0.9, kNow + 60, std::nullopt, std::nullopt, std::nullopt}};
        EXPECT_EQ(tileDetail(card(content), utc(), kNow), c.detail) << c.name;
    }
}

TEST(TileTextsTest, AChecklistNamesTheFirstItemNotDoneWithTheTicksJustGiven) {
    ChecklistContent list;
    list.items = {ChecklistItem{"a", "Milk", false}, ChecklistItem{"b", "Eggs", false},
                  ChecklistItem{"c", "Tea", true}};
    Vesk vesk = card(list);
    EXPECT_EQ(tileDetail(vesk, utc(), kNow), "Milk");
    vesk.pressed = {"check@a"};
    EXPECT_EQ(tileDetail(vesk, utc(), kNow), "Eggs");
    vesk.pressed = {"check@a", "check@b"};
    EXPECT_EQ(tileDetail(vesk, utc(), kNow), "All done");
    vesk.pressed = {"check@a", "check@b", "uncheck@c"};
    EXPECT_EQ(tileDetail(vesk, utc(), kNow), "Tea");
}

TEST(TileTextsTest, DetailCandidatesFallBackToTheFirstPart) {
    EXPECT_EQ(tileDetailCandidates("a \u00b7 b"), (std::vector<std::string>{"a \u00b7 b", "a"}));
    EXPECT_EQ(tileDetailCandidates("plain"), (std::vector<std::string>{"plain"}));
}

TEST(TileTextsTest, TheRoundButtonIsAnEligibleButton) {
    VeskAction destructive = button("stop", "stop.fill", VeskAction::Role::Destructive);
    VeskAction confirming = button("reset");
    confirming.confirm = true;
    VeskAction reply = button("reply");
    reply.input = VeskAction::Input::Text;
    const VeskAction iconless = button("open", std::nullopt);
    const VeskAction plain = button("next", "forward.fill");
    const VeskAction primary = button("go", "bolt.fill", VeskAction::Role::Primary);
    const VeskAction playpause = button("playpause", "play.fill");
    struct Case {
        const char* name;
        std::vector<VeskAction> actions;
        std::optional<std::string> preferring;
        std::optional<std::string> chosen;
    };
    const Case cases[] = {
        {"nothing eligible", {destructive, confirming, iconless, reply}, std::nullopt, std::nullopt},
        {"the first primary", {plain, primary}, std::nullopt, "go"},
        {"else the first", {iconless, plain, playpause}, std::nullopt, "next"},
        {"playpause first for media", {primary, playpause}, "playpause", "playpause"},
        {"without playpause, the primary", {plain, primary}, "playpause", "go"},
    };
    for (const Case& c : cases) {
        Vesk vesk = card(StatContent{});
        vesk.payload.actions = c.actions;
        const auto action = tileAction(vesk, c.preferring);
        EXPECT_EQ(action ? std::optional(action->id) : std::nullopt, c.chosen) << c.name;
    }
}

TEST(TileTextsTest, FlagsHeaderAndValueColour) {
    Vesk actionOnly = card(StatContent{TypedValue::text(""), {}, {}, {}, {}});
    EXPECT_TRUE(tileFlags(actionOnly).isActionOnly);
    EXPECT_TRUE(tileFlags(actionOnly).showsButton);
    actionOnly.payload.subtitle = "Connect first";
    actionOnly.payload.actions = {button("connect")};
    EXPECT_TRUE(tileFlags(actionOnly).isSetup);
    EXPECT_FALSE(tileFlags(actionOnly).showsButton) << "a setup card has an action bar instead";

    Vesk idle = card(StatContent{TypedValue::number(3), {}, {}, {}, {}}, VeskState::Idle);
    idle.payload.actions = {button("start", "play.fill", VeskAction::Role::Primary)};
    EXPECT_TRUE(tileFlags(idle).invitesStart);
    EXPECT_TRUE(tileFlags(idle).isSwitch);

    Vesk plain = card(StatContent{TypedValue::number(3), {}, {}, {}, {}});
    EXPECT_FALSE(tileFlags(plain).showsButton);
    EXPECT_EQ(tileValueColor(plain), TileValueColor::primary);
    plain.payload.state = VeskState::Offline;
    EXPECT_EQ(tileValueColor(plain), TileValueColor::tertiary);

    Vesk failed = card(StatContent{}, VeskState::Failure);
    failed.payload.short_ = "Dep";
    EXPECT_EQ(tileHeaderCandidates(failed),
              (std::vector<TileHeader>{{"Deploy", true}, {"Dep", true}, {"Deploy", true}}));
    Vesk running = card(StatContent{});
    EXPECT_EQ(tileHeaderCandidates(running),
              (std::vector<TileHeader>{{"Deploy", true}, {"Deploy", false}, {"Deploy", true}}));
}

// Each card takes the form and value line of its layout; a media card shows its own row, an
// action-only stat its action, two meters their gauges unless the card is dimmed.
TEST(TileTextsTest, TheFormAndValueLineFollowTheLayout) {
    MeterContent one;
    one.meters = {Meter{.label = "Session", .fraction = 0.4}};
    MeterContent two = one;
    two.meters.push_back(Meter{.label = "Week", .fraction = 0.9});
    ProgressContent staged;
    staged.stages = std::vector<Stage>(2, Stage{.name = "s"});
    Vesk setup = card(StatContent{TypedValue::text(""), {}, {}, {}, {}});
    setup.payload.subtitle = "Connect first";
    setup.payload.actions = {button("connect")};
    struct Case {
        const char* name;
        Vesk vesk;
        TileForm form;
        TileValueLine line;
    };
    const Case cases[] = {
        {"media", card(MediaContent{}), TileForm::media, TileValueLine::none},
        {"set up", setup, TileForm::setup, TileValueLine::stat},
        {"action only", card(StatContent{TypedValue::text(""), {}, {}, {}, {}}), TileForm::actionOnly,
         TileValueLine::stat},
        {"stat", card(StatContent{}), TileForm::value, TileValueLine::stat},
        {"note", card(NoteContent{}), TileForm::note, TileValueLine::none},
        {"two meters", card(two), TileForm::meter, TileValueLine::meter},
        {"two meters, offline", card(two, VeskState::Offline), TileForm::value, TileValueLine::meter},
        {"one meter", card(one), TileForm::value, TileValueLine::meter},
        {"progress with stages", card(staged), TileForm::value, TileValueLine::pipeline},
        {"progress", card(ProgressContent{}), TileForm::value, TileValueLine::text},
        {"list", card(ListContent{}), TileForm::value, TileValueLine::text},
        {"score", card(ScoreContent{}), TileForm::value, TileValueLine::text},
        {"month", card(MonthContent{}), TileForm::value, TileValueLine::text},
        {"countdown", card(CountdownContent{}), TileForm::value, TileValueLine::countdown},
        {"clips", card(ClipsContent{}), TileForm::value, TileValueLine::clips},
        {"files", card(FilesContent{}), TileForm::value, TileValueLine::files},
        {"checklist", card(ChecklistContent{}), TileForm::value, TileValueLine::checklist},
        {"session", card(SessionContent{}), TileForm::value, TileValueLine::session},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tileForm(c.vesk), c.form) << c.name;
        EXPECT_EQ(tileValueLine(c.vesk), c.line) << c.name;
    }
}

}  // namespace tile_texts_test
}  // namespace nimbril
