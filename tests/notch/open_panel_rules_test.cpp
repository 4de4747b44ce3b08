#include "app/notch/open_panel/detail_rules.h"
#include "app/notch/open_panel/open_panel_page.h"
#include "app/notch/open_panel/panel_list_rules.h"

#include <gtest/gtest.h>

#include "tests/layout/vesk_fixtures.h"

namespace nimbril {
namespace open_panel_rules_test {

using fixtures::card;
using Strings = std::vector<std::string>;

TEST(OpenPanelPage, TheFirstPageThatAppliesShows) {
    using P = OpenPanelPage;
    auto on = [](std::optional<std::string> tool, bool cardOpen) {
        NotchPanelState state;
        state.openToolID = std::move(tool);
        if (cardOpen) state.openVeskID = "a/1";
        return state;
    };
    struct Case {
        const char* name;
        NotchPanelState state;
        OpenPanelFacts facts;
        OpenPanelPage page;
    } cases[] = {
        {"drop over search", on("nimbril.search", false), {true, false, {}, {}, {}}, P::Drop},
        {"search", on("nimbril.search", true), {false, false, "T", "S", {}}, P::Search},
        {"quick add", on("nimbril.quick-add", false), {}, P::QuickAdd},
        {"all tools", on("nimbril.all-tools", false), {}, P::AllTools},
        {"a known tool", on("tool.json", true), {false, true, "T", "S", "JSON"}, P::Tool},
        {"an unknown tool falls to the detail", on("gone.tool", true), {false, false, "T", "S", {}}, P::Detail},
        {"an unknown tool falls to the list", on("gone.tool", false), {}, P::Panel},
        {"page ids are exact", on("nimbril.Search", false), {}, P::Panel},
        {"nothing open", on(std::nullopt, false), {}, P::Panel},
    };
    for (const Case& c : cases) EXPECT_EQ(openPanelPage(c.state, c.facts), c.page) << c.name;
}

TEST(OpenPanelPage, ACardTitleOfExactly112PointsHeadsThePageWiderGivesTheSourceTitle) {
    NotchPanelState state;
    state.openVeskID = "a/1";
    OpenPanelFacts facts;
    facts.openSourceTitle = "Source";
    const TitleWidth width = [](std::string_view text) { return text == "exact" ? 112.0 : 112.5; };
    facts.openTitle = "exact";
    EXPECT_EQ(openHeading(state, facts, width), "exact");
    facts.openTitle = "wider";
    EXPECT_EQ(openHeading(state, facts, width), "Source");
}

TEST(OpenPanelPage, PagesAreHeadedByTheirNamesAndTheListByNothing) {
    const TitleWidth width = [](std::string_view) { return 0.0; };
    struct Case {
        std::optional<std::string> tool;
        OpenPanelFacts facts;
        std::optional<std::string> heading;
    } cases[] = {
        {std::nullopt, {}, std::nullopt},
        {"nimbril.all-tools", {}, "All Tools"},
        {"nimbril.search", {}, "Search"},
        {"nimbril.quick-add", {}, "Quick Add"},
        {"tool.json", {false, true, {}, {}, "JSON"}, "JSON"},
        {"gone.tool", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        NotchPanelState state;
        state.openToolID = c.tool;
        EXPECT_EQ(openHeading(state, c.facts, width), c.heading) << c.tool.value_or("none");
    }
}

TEST(OpenPanelPage, NoPageADropCoversIsHeadedSoNoneShowsBack) {
    const TitleWidth width = [](std::string_view) { return 0.0; };
    OpenPanelFacts facts;
    facts.dropUnderway = true;
    for (const char* page : {"nimbril.search", "nimbril.quick-add", "nimbril.all-tools"}) {
        NotchPanelState state;
        state.openToolID = page;
        EXPECT_EQ(openHeading(state, facts, width), std::nullopt) << page;
    }
    NotchPanelState open;
    open.openVeskID = "a/1";
    facts.openTitle = "Card";
    EXPECT_EQ(openHeading(open, facts, width), std::nullopt);
    facts.dropUnderway = false;
    EXPECT_EQ(openHeading(open, facts, width), "Card") << "once the drop is over the page is headed again";
}

std::vector<PanelUnit> rows(std::size_t n) {
    std::vector<PanelUnit> units;
    for (std::size_t i = 0; i < n; ++i) units.push_back(PanelUnit::row(card("s/" + std::to_string(i), "s")));
    return units;
}

TEST(PanelList, TheBodyByTheFirstCaseThatApplies) {
    const VeskPtr a = card("s/a", "s");
    const VeskPtr b = card("s/b", "s");
    const std::vector<PanelUnit> three{PanelUnit::row(a), PanelUnit::row(b), PanelUnit::setup("k")};
    struct Case {
        const char* name;
        std::vector<PanelUnit> units;
        std::optional<Strings> held;
        bool tray;
        PanelBody body;
    } cases[] = {
        {"nothing, no tray", {}, std::nullopt, false, PanelBody::EmptyState},
        {"nothing, with tray", {}, std::nullopt, true, PanelBody::AddRow},
        {"a single row", {PanelUnit::row(a)}, std::nullopt, false, PanelBody::Hero},
        {"a single card", {PanelUnit::card(a)}, std::nullopt, false, PanelBody::Hero},
        {"a single strip", {PanelUnit::tiles({a})}, std::nullopt, false, PanelBody::List},
        {"a single setup row", {PanelUnit::setup("k")}, std::nullopt, false, PanelBody::List},
        {"held hero", three, Strings{"s/a"}, false, PanelBody::HeldHero},
        {"held order of two ids", three, Strings{"s/a", "s/b"}, false, PanelBody::List},
        {"held id not first", three, Strings{"s/b"}, false, PanelBody::List},
        {"first unit a strip",
         {PanelUnit::tiles({a}), PanelUnit::row(b)},
         Strings{"tiles:s/a"},
         false,
         PanelBody::List},
        {"no held order", three, std::nullopt, false, PanelBody::List},
    };
    for (const Case& c : cases) EXPECT_EQ(panelBody(c.units, c.held, c.tray), c.body) << c.name;
}

TEST(PanelList, The416PointListLeaves30ForTheTray) {
    EXPECT_EQ(panelListHeight(false), 416);
    EXPECT_EQ(panelListHeight(true), 386);
}

TEST(PanelList, SixRowsOrThreeCardsMakeItCompact) {
    const VeskPtr a = card("s/a", "s");
    EXPECT_EQ(listDensity(rows(5)), ListDensity::Comfortable);
    EXPECT_EQ(listDensity(rows(6)), ListDensity::Compact);
    std::vector<PanelUnit> cards{PanelUnit::card(a), PanelUnit::card(a), PanelUnit::card(a)};
    EXPECT_EQ(listDensity(cards), ListDensity::Compact);
    std::vector<PanelUnit> mixed = rows(5);
    mixed.push_back(PanelUnit::tiles({a, a, a}));
    mixed.push_back(PanelUnit::setup("k"));
    EXPECT_EQ(listDensity(mixed), ListDensity::Comfortable);
}

TEST(PanelList, RowsArriveThreeHundredthsApartOrAllAtOnceUnderReduceMotion) {
    EXPECT_DOUBLE_EQ(rowArrivalDelay(0, false), 0);
    EXPECT_DOUBLE_EQ(rowArrivalDelay(1, false), 0.03);
    EXPECT_DOUBLE_EQ(rowArrivalDelay(2, false), 0.06);
    EXPECT_DOUBLE_EQ(rowArrivalDelay(10, false), 0.3);
    for (std::size_t i : {0u, 1u, 2u, 10u}) EXPECT_EQ(rowArrivalDelay(i, true), 0);
}

TEST(PanelList, ASetupRowNamesItsSourceAndTheCatalogsSummary) {
    std::vector<CatalogEntry> catalog{{"builtin.timer", "Timer", "timer", "Timers and focus"},
                                      {"dev.x", "X", "x", "Cards from X"}};
    EXPECT_EQ(setupRowSummary("builtin.timer/focus", catalog), "Timers and focus");
    EXPECT_EQ(setupRowSummary("dev.x", catalog), "Cards from X");
    EXPECT_EQ(setupRowSummary("/dev.x/y", catalog), "Cards from X");
    EXPECT_EQ(setupRowSummary("unknown", catalog), std::nullopt);

    const VeskSource stand = setupRowSource("dev.unknown", std::nullopt);
    EXPECT_EQ(stand, (VeskSource{"dev.unknown", "dev.unknown", std::nullopt, std::nullopt}));
    const VeskSource described{"dev.x", "X", "star", std::nullopt};
    EXPECT_EQ(setupRowSource("dev.x", described), described);
}

TEST(PanelList, TheTrayOffersAllToolsWhenSomeToolIsNotKeptOrDoesNotFit) {
    EXPECT_TRUE(trayShowsAllTools(3, 10, 3));
    EXPECT_TRUE(trayShowsAllTools(10, 10, 8));
    EXPECT_FALSE(trayShowsAllTools(10, 10, 10));
}

TEST(CardDetail, TheFooterByTheCardsSource) {
    struct Case {
        const char* name;
        std::string source;
        std::string title;
        bool linked;
        DetailFooter footer;
    } cases[] = {
        {"an extension", "dev.ext", "Linear", true, {true, "Linear Settings\u2026"}},
        {"the webhook, whatever the sender's title",
         "webhook",
         "deploy.sh",
         false,
         {false, "Command Line Settings\u2026"}},
        {"the application's own cards", "nimbril", "Nimbril", true, {true, std::nullopt}},
        {"own cards without a link", "nimbril", "Nimbril", false, {false, std::nullopt}},
    };
    for (const Case& c : cases) {
        fixtures::CardBuilder builder(c.source + "/1", c.source);
        builder.sourceTitle(c.title);
        Vesk vesk = builder.vesk();
        if (c.linked) vesk.payload.url = "https://example.com";
        EXPECT_EQ(detailFooter(vesk), c.footer) << c.name;
    }
}

TEST(CardDetail, QuickChoicesTryNDownToMaxOfNAndFourLessThree) {
    using Counts = std::vector<std::size_t>;
    EXPECT_EQ(quickChoiceCounts(0), Counts{});
    EXPECT_EQ(quickChoiceCounts(1), Counts{1});
    EXPECT_EQ(quickChoiceCounts(3), (Counts{3, 2, 1}));
    EXPECT_EQ(quickChoiceCounts(4), (Counts{4, 3, 2, 1}));
    EXPECT_EQ(quickChoiceCounts(6), (Counts{6, 5, 4, 3}));
}

TEST(CardDetail, QuickRoomIsKeptOnceShown) {
    bool kept = keepsQuickRoom(false, false);
    EXPECT_FALSE(kept);
    kept = keepsQuickRoom(kept, true);
    EXPECT_TRUE(kept);
    kept = keepsQuickRoom(kept, false);
    EXPECT_TRUE(kept);
}

}  // namespace open_panel_rules_test
}  // namespace nimbril
