#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>
#include <unicode/locid.h>

#include "app/gallery/promo_scenarios.h"
#include "app/gallery/storyboard_scenarios.h"
#include "app/gallery/storyboard_set.h"
#include "app/model/session_content.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace storyboard_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;
using Kind = Scenario::Kind;

const double kNow = wallClock("UTC", 2026, 12, 18, 10, 0);

// A scene's cards by what they are: a pack card by its entry name (the synthetic pack titles each
// card so), the others by their source and state.
std::string label(const Vesk& card) {
    const std::string& source = card.source.id;
    if (source == "builtin.pip") {
        const std::map<std::string, std::string> moods = {{"All quiet", "calm"},
                                                          {"Keeping an eye on the work", "busy"},
                                                          {"Something needs you", "needsYou"},
                                                          {"That went well!", "cheer"}};
        const auto mood = moods.find(card.payload.subtitle.value_or(""));
        return "pet." + (mood == moods.end() ? std::string("?") : mood->second);
    }
    if (source == "builtin.keepawake") return card.payload.state == VeskState::Idle ? "awakeOff" : "awakeOn";
    if (source == "builtin.usage") return "usage";
    if (source == "builtin.timer") return "timer";
    if (source == "builtin.weather") return "weather";
    if (source == "builtin.nowplaying") return "music";
    if (source == "builtin.checklist") return "checklist";
    if (source == "builtin.calendar") return card.loudUntil ? "calendarLoud" : "calendar";
    if (source == "dev.nimbril.markets") return card.payload.id;
    if (source == "dev.nimbril.posthog" && card.payload.title == "posthog.visitors" &&
        card.payload.state == VeskState::Idle)
        return "visitorsIdle";
    if (source == "dev.nimbril.stripe" && card.payload.title == "stripe.sale" && card.payload.state == VeskState::Idle)
        return "saleIdle";
    return card.payload.title;
}

std::vector<std::string> labels(const Scenario& scene) {
    std::vector<std::string> made;
    for (const Vesk& card : scene.vesks) made.push_back(label(card));
    return made;
}

std::vector<std::string> keys(const std::vector<EarItem>& items) {
    std::vector<std::string> made;
    for (const EarItem& item : items) made.push_back(item.key);
    return made;
}

std::vector<std::string> keys(const std::vector<PanelItem>& items) {
    std::vector<std::string> made;
    for (const PanelItem& item : items) made.push_back(item.key);
    return made;
}

const std::vector<std::string> kDesk = {"claude.running", "claude.other",    "usage",       "stripe.revenue",
                                        "github.ready",   "vercel.building", "stripe.sale", "visitorsIdle"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> without(std::vector<std::string> list, const std::set<std::string>& gone) {
    std::erase_if(list, [&](const std::string& key) { return gone.count(key) > 0; });
    return list;
}

class StoryboardScenes : public ::testing::Test {
protected:
    StoryboardScenes() : m_pinned("en_US", "UTC") {}
    void SetUp() override {
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        ASSERT_EQ(PinnedLocale::defaultZone(), "UTC");
        std::filesystem::copy_file(STORYBOARD_PACK, folder / "pack.json");
        for (const char* picture : {"desktop.jpg", "video.jpg", "terminal.jpg", "paper.jpg"})
            std::ofstream(folder / picture) << "jpeg";
    }
    PromoPack::Place place() const { return {folder.path(), {}}; }
    std::vector<Scenario> build(const PromoPack::Place& at) const {
        return StoryboardScenarios::build(
            kNow, at, [] { return PromoScenarios::build(kNow, {}, nullptr); }, nullptr);
    }
    std::vector<Scenario> build() const { return build(place()); }
    void writePack(const nlohmann::json& pack) const { std::ofstream(folder / "pack.json") << pack.dump(); }
    nlohmann::json pack() const {
        std::ifstream file(folder / "pack.json");
        return nlohmann::json::parse(file);
    }
    static const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
        for (const Scenario& scene : scenes)
            if (scene.name == name) return scene;
        throw std::runtime_error("no scene " + name);
    }

    testing::TempFolder folder;

private:
    PinnedLocale m_pinned;
};

TEST_F(StoryboardScenes, WithoutAReadablePackThereIsNoScene) {
    EXPECT_TRUE(build(PromoPack::Place{}).empty());
    EXPECT_TRUE(build(PromoPack::Place{folder.path() / "nowhere", {}}).empty());
    for (const char* text : {"[{\"v\":1}]", "{not json", "\"pack\"", ""}) {
        std::ofstream(folder / "pack.json") << text;
        EXPECT_TRUE(build().empty()) << text;
    }
}

// Why a place gives no scene, in the sentence a render says; a readable pack gives none.
TEST_F(StoryboardScenes, APackThatDoesNotReadSaysWhyAndWhere) {
    const std::string drawnFrom = "The storyboard scenes are drawn from a promo pack, and ";
    const std::string file = (folder / "pack.json").string();
    EXPECT_EQ(Storyboard::packProblem(PromoPack::Place{}),
              drawnFrom + "NIMBRIL_PROMO_DIR, which names its folder, is not set.");
    EXPECT_EQ(Storyboard::packProblem(PromoPack::Place{folder.path() / "nowhere", {}}),
              drawnFrom + "there is no pack.json in " + (folder / "nowhere").string() + " (NIMBRIL_PROMO_DIR).");
    for (const char* text : {"[{\"v\":1}]", "{not json", "\"pack\"", ""}) {
        std::ofstream(folder / "pack.json") << text;
        EXPECT_EQ(Storyboard::packProblem(place()), drawnFrom + file + " is not a JSON object.") << text;
    }
    std::filesystem::remove(folder / "pack.json");
    std::filesystem::create_directories(folder / "pack.json");
    EXPECT_EQ(Storyboard::packProblem(place()), drawnFrom + file + " is not a regular file.");
    std::filesystem::remove(folder / "pack.json");
    writePack(nlohmann::json::object());
    EXPECT_EQ(Storyboard::packProblem(place()), std::nullopt) << "an empty object is a pack, short of every entry";
}

// The film's order, each scene's kind, cards, desktop and the layout's ears.
TEST_F(StoryboardScenes, FortyEightScenesInTheFilmsOrder) {
    struct Desk {
        const char* picture;  // nullptr: no desktop
        bool menuBar;
        double height;
    };
    const Desk video{"video.jpg", false, 520}, desk{"desktop.jpg", true, 520}, tall{"desktop.jpg", true, 620},
        full{"desktop.jpg", true, 700}, low{"desktop.jpg", true, 420}, terminal{"terminal.jpg", true, 520},
        paper{"paper.jpg", false, 520}, none{nullptr, false, 0};
    struct Row {
        std::string name;
        Kind kind;
        std::vector<std::string> cards;
        Desk desktop;
    };
    const auto with = [](const std::string& card, const std::string& pet, const std::set<std::string>& replacing) {
        std::set<std::string> gone = replacing;
        gone.insert(card);
        // The pack's visitors card has the idle copy's payload id.
        if (card == "posthog.visitors") gone.insert("visitorsIdle");
        return std::vector<std::string>{card, pet} + without(kDesk, gone);
    };
    const std::vector<std::string> cheering =
        std::vector<std::string>{"pet.cheer", "claude.done"} + without(kDesk, {"claude.running"});
    const std::vector<std::string> sale =
        with("stripe.sale", "pet.cheer", {"stripe.revenue"}) + std::vector<std::string>{"stripe.revenue.after"};
    const std::vector<std::string> packed = {
        "pet.calm",     "claude.settled", "claude.other",    "usage",    "stripe.revenue.after",
        "visitorsIdle", "github.ready",   "vercel.building", "saleIdle", "weather",
        "timer"};
    const std::vector<std::string> customise = {"pet.calm",     "claude.settled",       "claude.other",
                                                "usage",        "stripe.revenue.after", "visitorsIdle",
                                                "github.ready", "vercel.building",      "saleIdle"};
    const auto developer = [](const char* pet, const char* agent) {
        return std::vector<std::string>{pet,
                                        agent,
                                        "claude.other",
                                        "usage",
                                        "stripe.revenue",
                                        "posthog.before",
                                        "github.before",
                                        "vercel.building",
                                        "awakeOff"};
    };
    const std::vector<Row> rows = {
        {"VS01-hook-claude-asks", Kind::peek, with("claude.asks", "pet.needsYou", {"claude.running"}), video},
        {"VS02-agents-at-work", Kind::compact, std::vector<std::string>{"pet.busy"} + kDesk, desk},
        {"VS03-agent-done", Kind::peek, with("claude.done", "pet.cheer", {"claude.running"}), desk},
        {"VS03b-pip-cheers", Kind::compact, cheering, desk},
        {"VS03c-open-session", Kind::compact, cheering, terminal},
        {"VS09-everything", Kind::expanded, std::vector<std::string>{"pet.busy", "awakeOff", "timer"} + kDesk, tall},
        {"VS09b-keep-awake-on", Kind::expanded, std::vector<std::string>{"pet.busy", "awakeOn", "timer"} + kDesk, tall},
        {"VS04-ready-to-merge", Kind::peek, with("github.ready", "pet.calm", {}), desk},
        {"VS04b-merge", Kind::expanded, std::vector<std::string>{"pet.calm"} + kDesk, desk},
        {"VS05-deploying", Kind::expanded, std::vector<std::string>{"pet.busy"} + kDesk, tall},
        {"VS05b-deploy-time-left", Kind::expanded, std::vector<std::string>{"pet.busy"} + kDesk, desk},
        {"VS06-live", Kind::peek, with("vercel.live", "pet.cheer", {"vercel.building"}), desk},
        {"VS07-hacker-news", Kind::peek, with("posthog.visitors", "pet.cheer", {}), desk},
        {"VS08-new-customer", Kind::peek, sale, desk},
        {"VP1-ask", Kind::peek, with("claude.asks", "pet.needsYou", {"claude.running"}), paper},
        {"VP2-done", Kind::peek, with("claude.done", "pet.cheer", {"claude.running"}), paper},
        {"VP3-sale", Kind::peek, sale, paper},
        {"VP4-traffic", Kind::peek, with("posthog.visitors", "pet.cheer", {}), paper},
        {"VP5-deploy", Kind::peek, with("vercel.live", "pet.cheer", {"vercel.building"}), paper},
        {"VP6-review", Kind::peek, with("github.ready", "pet.calm", {}), paper},
        {"VP7-sale-under-a-question", Kind::peek,
         with("claude.asks", "pet.needsYou", {"claude.running", "stripe.revenue"}) +
             std::vector<std::string>{"stripe.revenue.after"},
         paper},
        {"VS08b-founder-panel",
         Kind::expanded,
         {"pet.cheer", "stripe.sale", "stripe.revenue.after", "visitorsIdle", "vercel.live", "github.ready", "usage",
          "claude.other"},
         full},
        {"VS10-designer-drop", Kind::expanded, {"pet.calm", "timer"}, low},
        {"VS11-designer-converted", Kind::expanded, {"pet.calm", "timer"}, low},
        {"VS12-everyday-meeting", Kind::peek, {"calendarLoud", "pet.calm", "weather", "timer"}, desk},
        {"VS12b-everyday-panel",
         Kind::expanded,
         {"pet.calm", "music", "calendar", "checklist", "timer", "weather", "awakeOn"},
         full},
        {"VS20-edit-panel-drag", Kind::editing, std::vector<std::string>{"pet.calm"} + kDesk, full},
        {"VS21-edit-ear-drag", Kind::editing, std::vector<std::string>{"pet.calm"} + kDesk, full},
        {"VS22-rearranged", Kind::expanded, std::vector<std::string>{"pet.calm"} + kDesk, tall},
        {"VS23-rearranged-ears", Kind::compact, std::vector<std::string>{"pet.calm"} + kDesk, desk},
        {"VS09c-packed", Kind::expanded, packed + std::vector<std::string>{"awakeOff"}, tall},
        {"VS09d-packed-awake", Kind::expanded, packed + std::vector<std::string>{"awakeOn"}, tall},
        {"VL70-packed", Kind::compact, packed + std::vector<std::string>{"awakeOff"}, none},
        {"VL71-packed-awake", Kind::compact, packed + std::vector<std::string>{"awakeOn"}, none},
        {"VL10-developer", Kind::compact, developer("pet.busy", "claude.running"), none},
        {"VL15-after-done", Kind::compact, developer("pet.calm", "claude.settled"), none},
        {"VL20-founder",
         Kind::compact,
         {"pet.calm", "claude.other", "usage", "stripe.revenue", "posthog.before", "github.before", "vercel.building",
          "stripe.sale.before"},
         none},
        {"VL30-designer", Kind::compact, {"pet.calm", "music", "timer"}, none},
        {"VL40-everyday",
         Kind::compact,
         {"pet.calm", "music", "timer", "weather", "awakeOn", "calendar", "checklist"},
         none},
        {"VL50-markets", Kind::compact, {"dev.nimbril.markets/NVDA", "dev.nimbril.markets/btc"}, none},
        {"VL60-customize", Kind::compact, customise, none},
        {"VL65-customize", Kind::compact, customise, none},
        {"VL66-customize", Kind::compact, customise + std::vector<std::string>{"awakeOn"}, none},
    };
    const std::vector<Scenario> scenes = build();
    ASSERT_EQ(scenes.size(), 48u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const Scenario& scene = scenes[i];
        EXPECT_EQ(scene.name, row.name) << i;
        EXPECT_EQ(scene.kind, row.kind) << row.name;
        EXPECT_EQ(labels(scene), row.cards) << row.name;
        EXPECT_TRUE(scene.missing.empty()) << row.name;
        if (!row.desktop.picture) {
            EXPECT_FALSE(scene.desktop) << row.name;
            continue;
        }
        ASSERT_TRUE(scene.desktop) << row.name;
        EXPECT_EQ(scene.desktop->wallpaper, (folder / row.desktop.picture).string()) << row.name;
        EXPECT_EQ(scene.desktop->menuBar, row.desktop.menuBar) << row.name;
        EXPECT_EQ(scene.desktop->height, row.desktop.height) << row.name;
    }
    // The everyone scenes: the closed promotional notches again, over the desk, named by place.
    const std::vector<Scenario> promo = PromoScenarios::build(kNow, {}, nullptr);
    const std::pair<std::string, std::string> everyone[] = {{"VS30-everyone-developer", "V10-developer"},
                                                            {"VS31-everyone-founder", "V30-founder"},
                                                            {"VS32-everyone-designer", "V20-designer"},
                                                            {"VS33-everyone-everyday", "V40-everyday"},
                                                            {"VS34-everyone-markets", "V50-markets"}};
    for (std::size_t i = 0; i < std::size(everyone); ++i) {
        const Scenario& scene = scenes[rows.size() + i];
        const Scenario& source = named(promo, everyone[i].second);
        EXPECT_EQ(scene.name, everyone[i].first);
        EXPECT_EQ(scene.kind, Kind::compact);
        EXPECT_EQ(scene.vesks, source.vesks) << scene.name;
        EXPECT_EQ(scene.layout, source.layout) << scene.name;
        ASSERT_TRUE(scene.desktop);
        EXPECT_EQ(scene.desktop->height, 520);
        EXPECT_TRUE(scene.desktop->menuBar);
    }
    EXPECT_EQ(named(scenes, "VL50-markets").layout, named(promo, "V50-markets").layout);
}

TEST_F(StoryboardScenes, PeeksHoversDragsAndSteps) {
    const std::vector<Scenario> scenes = build();
    struct Case {
        std::string name;
        std::optional<std::string> peekItem;
        std::optional<std::string> hovered;
        bool configured;
    };
    const Case cases[] = {{"VS01-hook-claude-asks", std::nullopt, std::nullopt, false},
                          {"VS04-ready-to-merge", "PR_kwDOAAAB475", std::nullopt, false},
                          {"VS04b-merge", std::nullopt, "PR_kwDOAAAB475", true},
                          {"VS05-deploying", std::nullopt, std::nullopt, false},
                          {"VS05b-deploy-time-left", std::nullopt, std::nullopt, true},
                          {"VS08-new-customer", "ch_fresh", std::nullopt, false},
                          {"VP3-sale", "ch_fresh", std::nullopt, false},
                          {"VP6-review", "PR_kwDOAAAB475", std::nullopt, false},
                          {"VS10-designer-drop", std::nullopt, std::nullopt, true},
                          {"VS11-designer-converted", std::nullopt, std::nullopt, true}};
    for (const Case& c : cases) {
        const Scenario& scene = named(scenes, c.name);
        EXPECT_EQ(scene.peekItemID, c.peekItem) << c.name;
        EXPECT_EQ(scene.hoveredVeskID, c.hovered) << c.name;
        EXPECT_EQ(bool(scene.configureModel), c.configured) << c.name;
    }
    const Scenario& question = named(scenes, "VP7-sale-under-a-question");
    ASSERT_TRUE(question.alongside);
    EXPECT_EQ(question.alongside->veskID, "dev.nimbril.stripe/sales");
    EXPECT_EQ(question.alongside->itemID, "ch_fresh");
    int alongside = 0;
    for (const Scenario& scene : scenes) alongside += scene.alongside ? 1 : 0;
    EXPECT_EQ(alongside, 1);

    struct Drag {
        std::string name;
        std::string item;
        Point location;
        std::string target;
    };
    const Drag drags[] = {{"VS20-edit-panel-drag", "panel:dev.nimbril.stripe/revenue", {330, 70}, "panel:0"},
                          {"VS21-edit-ear-drag", "panel:dev.nimbril.github/mine", {470, 18}, "right:2"}};
    for (const Drag& d : drags) {
        const Scenario& scene = named(scenes, d.name);
        ASSERT_TRUE(scene.editorDrag) << d.name;
        EXPECT_EQ(scene.editorDrag->item, d.item);
        EXPECT_EQ(scene.editorDrag->location.x, d.location.x);
        EXPECT_EQ(scene.editorDrag->location.y, d.location.y);
        EXPECT_EQ(scene.editorDrag->target, d.target);
    }
}

TEST_F(StoryboardScenes, TheLayoutsOfTheEditingSequenceAndTheCustomisingSteps) {
    const std::vector<Scenario> scenes = build();
    const std::vector<std::string> pet = {"builtin.pip"};
    const std::vector<std::string> mainRight = {"builtin.usage", "dev.nimbril.stripe/revenue"};
    const std::vector<std::string> mainLeft = {"builtin.pip", "dev.nimbril.claude-code",
                                               "dev.nimbril.posthog/visitors"};
    struct Case {
        std::string name;
        std::vector<std::string> left, right, panel, tools;
    };
    const std::vector<std::string> developer = {"tool.json", "tool.http", "tool.jwt", "tool.timestamp", "tool.regex"};
    const std::vector<std::string> mainPanel = {"dev.nimbril.claude-code",
                                                "dev.nimbril.github/mine",
                                                "dev.nimbril.vercel/project.web",
                                                "dev.nimbril.posthog/visitors",
                                                "dev.nimbril.stripe/revenue",
                                                "dev.nimbril.stripe/sales",
                                                "builtin.usage"};
    const std::vector<std::string> rearrangedPanel = {"dev.nimbril.stripe/revenue", "dev.nimbril.posthog/visitors",
                                                      "dev.nimbril.claude-code", "dev.nimbril.vercel/project.web",
                                                      "dev.nimbril.stripe/sales"};
    const Case cases[] = {
        {"VS20-edit-panel-drag", mainLeft, mainRight, mainPanel, developer},
        {"VS21-edit-ear-drag", mainLeft, mainRight, rearrangedPanel, developer},
        {"VS22-rearranged", mainLeft, mainRight + std::vector<std::string>{"dev.nimbril.github/mine"}, rearrangedPanel,
         developer},
        {"VS05-deploying",
         mainLeft,
         mainRight,
         {"dev.nimbril.vercel/project.web", "dev.nimbril.claude-code", "dev.nimbril.github/mine",
          "dev.nimbril.posthog/visitors", "dev.nimbril.stripe/revenue"},
         developer},
        {"VL60-customize", mainLeft, mainRight, mainPanel, developer},
        {"VL65-customize", {"builtin.pip", "dev.nimbril.claude-code"}, mainRight, mainPanel, developer},
        {"VL30-designer",
         {"builtin.pip", "builtin.nowplaying"},
         {"builtin.timer"},
         {},
         {"tool.color", "tool.contrast", "tool.image", "tool.video", "tool.pdf"}},
        {"VS12-everyday-meeting", {"builtin.pip", "builtin.weather"}, {"builtin.timer", "builtin.calendar"}, {}, {}},
        {"VL70-packed",
         mainLeft,
         mainRight,
         {"dev.nimbril.claude-code", "dev.nimbril.github/mine", "dev.nimbril.vercel/project.web", "builtin.usage",
          "dev.nimbril.stripe/revenue", "dev.nimbril.posthog/visitors", "builtin.weather", "builtin.keepawake",
          "builtin.timer"},
         developer},
    };
    for (const Case& c : cases) {
        const Scenario& scene = named(scenes, c.name);
        ASSERT_TRUE(scene.layout) << c.name;
        EXPECT_EQ(scene.layout->version, 1) << c.name;
        EXPECT_EQ(keys(scene.layout->left), c.left) << c.name;
        EXPECT_EQ(keys(scene.layout->right), c.right) << c.name;
        EXPECT_EQ(keys(scene.layout->panel), c.panel) << c.name;
        EXPECT_EQ(scene.layout->tools, c.tools) << c.name;
    }
    // The pull-request chip joins the right ear as an icon; the visitors key stays in the
    // panel and the look after it left the left ear.
    const NotchLayout& rearranged = *named(scenes, "VS22-rearranged").layout;
    EXPECT_EQ(rearranged.right.back().rule, EarRule::Always);
    EXPECT_EQ(rearranged.right.back().style, ChipStyle::Icon);
    const NotchLayout& customised = *named(scenes, "VL65-customize").layout;
    EXPECT_EQ(customised.appearance.count("dev.nimbril.posthog/visitors"), 1u);
    EXPECT_EQ(customised.appearance, named(scenes, "VL60-customize").layout->appearance);
    // The packed look adds keep-awake mint, weather yellow and the timer orange.
    const auto& packedLook = named(scenes, "VS09c-packed").layout->appearance;
    EXPECT_EQ(packedLook.size(), 7u);
    EXPECT_EQ(packedLook.at("builtin.keepawake").tint, IconTint::Mint);
    EXPECT_EQ(packedLook.at("builtin.weather").tint, IconTint::Yellow);
    EXPECT_EQ(packedLook.at("builtin.timer").tint, IconTint::Orange);
    EXPECT_EQ(named(scenes, "VS09-everything").layout->appearance.at("builtin.keepawake").tint, IconTint::Mint);
    EXPECT_EQ(NotchLayout{}.left, StoryboardScenarios::removing(NotchLayout{}, "x", LayoutSide::Left).left);
}

// The pack's cards are as fresh at render time as at capture; the meeting peeking starts in
// five minutes, loud; the timer shows the promotional time left.
TEST_F(StoryboardScenes, CardsMoveToTheRenderTime) {
    ::unsetenv("PROMO_TIMER_END");
    ASSERT_EQ(std::getenv("PROMO_TIMER_END"), nullptr);
    const std::vector<Scenario> scenes = build();
    const Scenario& first = scenes.front();
    EXPECT_EQ(first.vesks.front().payload.emittedAt, kNow);
    const Scenario& meeting = named(scenes, "VS12-everyday-meeting");
    const Vesk& loud = meeting.vesks.front();
    ASSERT_TRUE(loud.loudUntil);
    EXPECT_EQ(*loud.loudUntil, kNow + 4);
    const auto* countdown = loud.payload.content.as<CountdownContent>();
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->target, kNow + 300);
    // 47 minutes 12 seconds left of an hour.
    const Vesk& timer = meeting.vesks.back();
    EXPECT_EQ(timer.source.id, "builtin.timer");
    const auto* left = timer.payload.content.as<CountdownContent>();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->target, kNow + 2832);
    EXPECT_EQ(left->startedAt, kNow + 2832 - 3600);
}

// A scene short of a pack entry stays in the list, marked so that it is never drawn; the
// others are drawn as usual.
TEST_F(StoryboardScenes, ASceneShortOfAPackEntryIsMarkedMissing) {
    nlohmann::json full = pack();
    // Only the founder's panel and the deploy's close-ups and its peek use the live deploy.
    {
        nlohmann::json cut = full;
        cut.erase("vercel.live");
        writePack(cut);
        std::set<std::string> missing;
        for (const Scenario& scene : build())
            if (!scene.missing.empty()) {
                EXPECT_EQ(scene.missing, std::vector<std::string>{"vercel.live"}) << scene.name;
                missing.insert(scene.name);
            }
        EXPECT_EQ(missing, (std::set<std::string>{"VS06-live", "VP5-deploy", "VS08b-founder-panel"}));
    }
    // A desk card lacking takes every scene that shows the desk with it.
    {
        nlohmann::json cut = full;
        cut.erase("stripe.sale");
        writePack(cut);
        std::set<std::string> kept;
        const std::vector<Scenario> scenes = build();
        EXPECT_EQ(scenes.size(), 48u);
        for (const Scenario& scene : scenes)
            if (scene.missing.empty()) kept.insert(scene.name);
        EXPECT_EQ(kept.count("VS02-agents-at-work"), 0u);
        EXPECT_EQ(kept.count("VL60-customize"), 0u);
        EXPECT_EQ(kept.count("VS12-everyday-meeting"), 1u);
        EXPECT_EQ(kept.count("VL10-developer"), 1u);
        EXPECT_EQ(kept.count("VS31-everyone-founder"), 1u);
    }
}

// The desk's visitors card leaves its fifth place for an idle copy at the end only when it has
// the visitors id; a built-in name in the pack gives the built-in card.
TEST_F(StoryboardScenes, TheDeskAndTheBuiltInNames) {
    nlohmann::json changed = pack();
    changed["posthog.visitors"]["id"] = "dev.nimbril.posthog/other";
    changed["awake.on"] = {{"v", 1}, {"id", "dev.nimbril.x/awake"}, {"title", "Not built in"}};
    writePack(changed);
    const std::vector<Scenario> scenes = build();
    const Scenario& atWork = named(scenes, "VS02-agents-at-work");
    ASSERT_EQ(atWork.vesks.size(), 10u);
    EXPECT_EQ(atWork.vesks[5].payload.title, "posthog.visitors");
    EXPECT_EQ(atWork.vesks[5].payload.state, VeskState::Attention);
    EXPECT_EQ(atWork.vesks[9].payload.state, VeskState::Idle);

    const std::optional<Storyboard::Set> set = Storyboard::Set::make(kNow, place());
    ASSERT_TRUE(set);
    const Vesk awake = set->pack("awake.on");
    EXPECT_EQ(awake.source.id, "builtin.keepawake");
    EXPECT_TRUE(set->takeLacking().empty());
    // With nothing replaced the given desk card stands once, first, before the pet.
    const std::vector<Vesk> with = set->with(set->pack("github.ready"), PipMood::Calm, {});
    ASSERT_EQ(with.size(), 10u);
    EXPECT_EQ(with[0].payload.title, "github.ready");
    EXPECT_EQ(std::count_if(with.begin(), with.end(),
                            [](const Vesk& card) { return card.payload.id == "dev.nimbril.github/mine"; }),
              1);
}

TEST_F(StoryboardScenes, MissingPicturesLeaveTheGradient) {
    std::filesystem::remove(folder / "paper.jpg");
    for (const Scenario& scene : build()) {
        if (scene.name.rfind("VP", 0) != 0) continue;
        ASSERT_TRUE(scene.desktop) << scene.name;
        EXPECT_FALSE(scene.desktop->wallpaper) << scene.name;
    }
}

}  // namespace storyboard_scenarios_test
}  // namespace nimbril
