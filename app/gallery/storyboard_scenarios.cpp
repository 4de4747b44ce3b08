#include "app/gallery/storyboard_scenarios.h"

#include <algorithm>

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/storyboard_set.h"
#include "app/gallery/time_fixtures.h"
#include "app/gallery/usage_fixtures.h"
#include "app/sources/builtin_descriptors.h"

namespace nimbril::StoryboardScenarios {
namespace {

using Kind = Scenario::Kind;
using Desktop = Scenario::Desktop;
using Storyboard::Set;

const char* const kVisitors = "dev.nimbril.posthog/visitors";
const char* const kPulls = "dev.nimbril.github/mine";
const char* const kRevenue = "dev.nimbril.stripe/revenue";
const char* const kDeploy = "dev.nimbril.vercel/project.web";
const char* const kAgent = "dev.nimbril.claude-code";

const char* const kSale = "ch_fresh";
const char* const kPullRequest = "PR_kwDOAAAB475";

// The closed notches of the promotional scenes, in their order.
std::vector<Scenario> compactOnly(std::vector<Scenario> scenes) {
    std::erase_if(scenes, [](const Scenario& scene) { return scene.kind != Kind::compact; });
    return scenes;
}

const Scenario* endingWith(const std::vector<Scenario>& scenes, const std::string& suffix) {
    for (const Scenario& scene : scenes)
        if (scene.name.size() >= suffix.size() &&
            scene.name.compare(scene.name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &scene;
    return nullptr;
}

template <typename... Lists>
std::vector<Vesk> joined(std::vector<Vesk> first, const Lists&... rest) {
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

}  // namespace

NotchLayout removing(NotchLayout layout, const std::string& key, LayoutSide side) {
    std::erase_if(layout.ear(side), [&key](const EarItem& item) { return item.key == key; });
    return layout;
}

std::vector<Scenario> build(double now, const PromoPack::Place& place,
                            const std::function<std::vector<Scenario>()>& promo,
                            std::shared_ptr<const GallerySamples> samples) {
    const std::optional<Set> made = Set::make(now, place);
    if (!made) return {};
    const Set& set = *made;

    const Desktop video{set.videoPicture, false, 520};
    const Desktop desk{set.desktopPicture, true, 520};
    const Desktop tall{set.desktopPicture, true, 620};
    const Desktop full{set.desktopPicture, true, 700};
    const Desktop low{set.desktopPicture, true, 420};
    const Desktop terminal{set.terminalPicture, true, 520};
    const Desktop paper{set.paperPicture, false, 520};

    const auto& tools = Set::developerTools();
    const NotchLayout storyboard = Set::layout(set.mainLeft, set.mainRight, set.mainPanel, tools, set.mainLook);
    const NotchLayout keepAwake = Set::layout(set.mainLeft, set.mainRight, set.awakePanel, tools, set.awakeLook);
    const NotchLayout deploy = Set::layout(set.mainLeft, set.mainRight, set.deployPanel, tools, set.mainLook);
    const NotchLayout founder = Set::layout(set.mainLeft, set.mainRight, set.founderPanel, tools, set.mainLook);
    const NotchLayout designer =
        Set::layout(set.designerLeft, set.designerRight, {}, Set::designerTools(), set.designerLook);
    const NotchLayout everydayEars = Set::layout(set.everydayLeft, set.everydayRight, {}, {}, set.everydayLook);
    const NotchLayout everyday = Set::layout(set.everydayLeft, set.everydayRight, set.everydayPanel,
                                             Set::everydayTools(), set.everydayAwakeLook);
    const NotchLayout rearranged =
        Set::layout(set.mainLeft, set.rearrangedRight, set.rearrangedPanel, tools, set.mainLook);
    const NotchLayout earDrag = removing(rearranged, kPulls, LayoutSide::Right);
    const NotchLayout withoutVisitors = removing(storyboard, kVisitors, LayoutSide::Left);

    std::vector<Scenario> scenes;
    // Each scene notes the pack entries its cards asked for and the pack lacks.
    const auto add = [&](const char* name, Kind kind, std::vector<Vesk> cards, std::optional<NotchLayout> layout,
                         std::optional<Desktop> desktop) -> Scenario& {
        Scenario& scene = scenes.emplace_back(name, kind, std::move(cards));
        scene.layout = std::move(layout);
        scene.desktop = std::move(desktop);
        scene.missing = set.takeLacking();
        return scene;
    };
    const auto id = [&set](const char* key) { return set.pack(key).payload.id; };
    using M = PipMood;

    // The agent's day.
    add("VS01-hook-claude-asks", Kind::peek, set.with(set.pack("claude.asks"), M::NeedsYou, {id("claude.running")}),
        storyboard, video);
    add("VS02-agents-at-work", Kind::compact, joined({set.pip(M::Busy)}, set.desk()), storyboard, desk);
    add("VS03-agent-done", Kind::peek, set.with(set.pack("claude.done"), M::Cheer, {id("claude.running")}), storyboard,
        desk);
    const auto cheering = [&] {
        const std::string running = id("claude.running");
        std::vector<Vesk> cards = {set.pip(M::Cheer), set.pack("claude.done")};
        for (const Vesk& card : set.desk())
            if (card.payload.id != running) cards.push_back(card);
        return cards;
    };
    add("VS03b-pip-cheers", Kind::compact, cheering(), storyboard, desk);
    add("VS03c-open-session", Kind::compact, cheering(), storyboard, terminal);
    add("VS09-everything", Kind::expanded, joined({set.pip(M::Busy), set.awakeOff, set.timer}, set.desk()), keepAwake,
        tall);
    add("VS09b-keep-awake-on", Kind::expanded, joined({set.pip(M::Busy), set.awakeOn, set.timer}, set.desk()),
        keepAwake, tall);
    add("VS04-ready-to-merge", Kind::peek, set.with(set.pack("github.ready"), M::Calm, {}), storyboard, desk)
        .peekItemID = kPullRequest;
    Scenario& merge = add("VS04b-merge", Kind::expanded, joined({set.pip(M::Calm)}, set.desk()), storyboard, desk);
    merge.hoveredVeskID = kPullRequest;
    merge.configureModel = Storyboard::openCard(kPulls);

    // Deploy, sales, close-ups, personas and the layout editor.
    add("VS05-deploying", Kind::expanded, joined({set.pip(M::Busy)}, set.desk()), deploy, tall);
    add("VS05b-deploy-time-left", Kind::expanded, joined({set.pip(M::Busy)}, set.desk()), deploy, desk).configureModel =
        Storyboard::openCardOnly(kDeploy);
    const auto live = [&] { return set.with(set.pack("vercel.live"), M::Cheer, {id("vercel.building")}); };
    const auto traffic = [&] { return set.with(set.pack("posthog.visitors"), M::Cheer, {}); };
    const auto sale = [&] {
        return joined(set.with(set.pack("stripe.sale"), M::Cheer, {id("stripe.revenue")}),
                      std::vector<Vesk>{set.pack("stripe.revenue.after")});
    };
    add("VS06-live", Kind::peek, live(), storyboard, desk);
    add("VS07-hacker-news", Kind::peek, traffic(), storyboard, desk);
    add("VS08-new-customer", Kind::peek, sale(), storyboard, desk).peekItemID = kSale;
    add("VP1-ask", Kind::peek, set.with(set.pack("claude.asks"), M::NeedsYou, {id("claude.running")}), storyboard,
        paper);
    add("VP2-done", Kind::peek, set.with(set.pack("claude.done"), M::Cheer, {id("claude.running")}), storyboard, paper);
    add("VP3-sale", Kind::peek, sale(), storyboard, paper).peekItemID = kSale;
    add("VP4-traffic", Kind::peek, traffic(), storyboard, paper);
    add("VP5-deploy", Kind::peek, live(), storyboard, paper);
    add("VP6-review", Kind::peek, set.with(set.pack("github.ready"), M::Calm, {}), storyboard, paper).peekItemID =
        kPullRequest;
    add("VP7-sale-under-a-question", Kind::peek,
        joined(set.with(set.pack("claude.asks"), M::NeedsYou, {id("claude.running"), id("stripe.revenue")}),
               std::vector<Vesk>{set.pack("stripe.revenue.after")}),
        storyboard, paper)
        .alongside = Scenario::Alongside{id("stripe.sale"), std::string(kSale)};
    add("VS08b-founder-panel", Kind::expanded,
        {set.pip(M::Cheer), set.pack("stripe.sale"), set.pack("stripe.revenue.after"), set.visitorsIdle,
         set.pack("vercel.live"), set.pack("github.ready"), set.usage, set.pack("claude.other")},
        founder, full);
    add("VS10-designer-drop", Kind::expanded, {set.pip(M::Calm), set.timer}, designer, low).configureModel =
        Storyboard::dragImagesOverImageTool();
    add("VS11-designer-converted", Kind::expanded, {set.pip(M::Calm), set.timer}, designer, low).configureModel =
        Storyboard::finishedJPEGConversion(samples);
    add("VS12-everyday-meeting", Kind::peek, {set.calendarLoud, set.pip(M::Calm), set.weather, set.timer}, everydayEars,
        desk);
    add("VS12b-everyday-panel", Kind::expanded, set.ambient, everyday, full);
    add("VS20-edit-panel-drag", Kind::editing, joined({set.pip(M::Calm)}, set.desk()), storyboard, full).editorDrag =
        Scenario::EditorDrag{std::string("panel:") + kRevenue, {330, 70}, "panel:0"};
    add("VS21-edit-ear-drag", Kind::editing, joined({set.pip(M::Calm)}, set.desk()), earDrag, full).editorDrag =
        Scenario::EditorDrag{std::string("panel:") + kPulls, {470, 18}, "right:2"};
    add("VS22-rearranged", Kind::expanded, joined({set.pip(M::Calm)}, set.desk()), rearranged, tall);

    // The packed panel and the line-ups.
    add("VS23-rearranged-ears", Kind::compact, joined({set.pip(M::Calm)}, set.desk()), rearranged, desk);
    const std::vector<Scenario> promoted = compactOnly(promo ? promo() : std::vector<Scenario>{});

    const std::string usageID = UsageFixtures::source().id;
    const std::string weatherID = AmbientFixtures::weatherSource().id;
    const std::string awakeID = TimeFixtures::keepAwakeSource().id;
    const std::string timerID = TimeFixtures::timerSource().id;
    const auto packedBoard = [&] {
        return std::vector<Vesk>{set.pip(M::Calm),
                                 set.pack("claude.settled"),
                                 set.pack("claude.other"),
                                 set.usage,
                                 set.pack("stripe.revenue.after"),
                                 set.visitorsIdle,
                                 set.pack("github.ready"),
                                 set.pack("vercel.building"),
                                 set.idle("stripe.sale"),
                                 set.weather,
                                 set.timer};
    };
    std::vector<PanelItem> packedPanel;
    for (const auto& [key, size] : std::vector<std::pair<std::string, PanelSize>>{{kAgent, PanelSize::Row},
                                                                                  {kPulls, PanelSize::Row},
                                                                                  {kDeploy, PanelSize::Row},
                                                                                  {usageID, PanelSize::Tile},
                                                                                  {kRevenue, PanelSize::Tile},
                                                                                  {kVisitors, PanelSize::Tile},
                                                                                  {weatherID, PanelSize::Tile},
                                                                                  {awakeID, PanelSize::Tile},
                                                                                  {timerID, PanelSize::Tile}})
        packedPanel.push_back({key, size, {}});
    std::map<std::string, VeskAppearance> packedLook = set.mainLook;
    packedLook[awakeID] = {IconTint::Mint, std::nullopt, true};
    packedLook[weatherID] = {IconTint::Yellow, std::nullopt, true};
    packedLook[timerID] = {IconTint::Orange, std::nullopt, true};
    const NotchLayout packed = Set::layout(set.mainLeft, set.mainRight, packedPanel, tools, packedLook);
    const auto packedWith = [&](const Vesk& awake) { return joined(packedBoard(), std::vector<Vesk>{awake}); };
    add("VS09c-packed", Kind::expanded, packedWith(set.awakeOff), packed, tall);
    add("VS09d-packed-awake", Kind::expanded, packedWith(set.awakeOn), packed, tall);
    add("VL70-packed", Kind::compact, packedWith(set.awakeOff), packed, std::nullopt);
    add("VL71-packed-awake", Kind::compact, packedWith(set.awakeOn), packed, std::nullopt);

    const auto developer = [&](PipMood mood, const char* agent) {
        return std::vector<Vesk>{set.pip(mood),
                                 set.pack(agent),
                                 set.pack("claude.other"),
                                 set.usage,
                                 set.pack("stripe.revenue"),
                                 set.pack("posthog.before"),
                                 set.pack("github.before"),
                                 set.pack("vercel.building"),
                                 set.awakeOff};
    };
    add("VL10-developer", Kind::compact, developer(M::Busy, "claude.running"), keepAwake, std::nullopt);
    add("VL15-after-done", Kind::compact, developer(M::Calm, "claude.settled"), keepAwake, std::nullopt);
    add("VL20-founder", Kind::compact,
        {set.pip(M::Calm), set.pack("claude.other"), set.usage, set.pack("stripe.revenue"), set.pack("posthog.before"),
         set.pack("github.before"), set.pack("vercel.building"), set.pack("stripe.sale.before")},
        founder, std::nullopt);
    const AmbientFixtures fixtures(now);
    add("VL30-designer", Kind::compact, {set.pip(M::Calm), fixtures.nowPlayingCard(fixtures.song()), set.timer},
        designer, std::nullopt);
    std::vector<Vesk> everydayCards;
    const std::string calendarID = AmbientFixtures::calendarSource().id;
    const std::string checklistID = BuiltinDescriptors::checklist().id;
    for (const Vesk& card : set.ambient)
        if (card.source.id != calendarID && card.source.id != checklistID) everydayCards.push_back(card);
    everydayCards.push_back(fixtures.calendarCard(MeetingPlanner::Phase::later));
    everydayCards.push_back(PromoPack::checklist(1, now));
    add("VL40-everyday", Kind::compact, everydayCards, everyday, std::nullopt);
    const Scenario* markets = endingWith(promoted, "markets");
    add("VL50-markets", Kind::compact, {PromoPack::market("nvda", 181.62, now), PromoPack::market("btc", 64740, now)},
        markets ? markets->layout : std::nullopt, std::nullopt);
    const auto customising = [&] {
        return std::vector<Vesk>{set.pip(M::Calm),
                                 set.pack("claude.settled"),
                                 set.pack("claude.other"),
                                 set.usage,
                                 set.pack("stripe.revenue.after"),
                                 set.visitorsIdle,
                                 set.pack("github.ready"),
                                 set.pack("vercel.building"),
                                 set.idle("stripe.sale")};
    };
    add("VL60-customize", Kind::compact, customising(), storyboard, std::nullopt);
    add("VL65-customize", Kind::compact, customising(), withoutVisitors, std::nullopt);
    add("VL66-customize", Kind::compact, joined(customising(), std::vector<Vesk>{set.awakeOn}), keepAwake,
        std::nullopt);

    // Each setup's promotional notch again, over the desktop; numbered by the setup's place.
    const char* const setups[] = {"developer", "founder", "designer", "everyday", "markets"};
    for (std::size_t i = 0; i < std::size(setups); ++i) {
        const Scenario* found = endingWith(promoted, setups[i]);
        if (!found) continue;
        const std::string name = "VS3" + std::to_string(i) + "-everyone-" + setups[i];
        add(name.c_str(), Kind::compact, found->vesks, found->layout, desk);
    }
    return scenes;
}

}  // namespace nimbril::StoryboardScenarios
