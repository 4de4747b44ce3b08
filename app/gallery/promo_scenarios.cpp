#include "app/gallery/promo_scenarios.h"

#include <cmath>

#include "app/gallery/actionable_list_cards.h"
#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/fixtures.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/time_fixtures.h"
#include "app/gallery/usage_fixtures.h"
#include "app/model/checklist_content.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_data.h"
#include "app/model/stat_content.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/pip/pip_persona.h"
#include "app/sources/builtins/shelf/shelf_presenter.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::PromoScenarios {
namespace {

using Kind = Scenario::Kind;
using Phase = MeetingPlanner::Phase;

const VeskSource kAgent{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
const VeskSource kCodeHost{"dev.nimbril.github", "GitHub", "arrow.triangle.pull", IconTint::Green};
const VeskSource kPayments{"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo};
const VeskSource kHosting{"dev.nimbril.vercel", "Vercel", "triangle.fill", IconTint::White};
const VeskSource kMarkets{"dev.nimbril.markets", "Markets", "chart.line.uptrend.xyaxis", std::nullopt};

VeskSource named(const SourceDescriptor& descriptor, std::string title) {
    return {descriptor.id, std::move(title), descriptor.icon, std::nullopt};
}

Vesk pip(PipMood mood, double now) {
    const std::optional<PromoPack::Card> card = PromoPack::payload({}, "pip." + std::string(rawValue(mood)), {}, now);
    return sceneCard(card->payload, card->source, now);
}

Vesk ticker(std::string symbol, std::string company, double value, double reference, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.id = "dev.nimbril.markets/" + symbol;
    payload.seq = 1;
    payload.emittedAt = now;
    payload.state = VeskState::Running;
    payload.title = symbol;
    payload.subtitle = company + " \u00b7 since yesterday\u2019s close";
    payload.icon = "chart.line.uptrend.xyaxis";
    payload.content = StatContent{TypedValue::currency(value, "USD"), TypedValue::currency(reference, "USD"),
                                  std::nullopt, "today", std::nullopt};
    return sceneCard(std::move(payload), kMarkets, now);
}

Vesk ether(double now) {
    VeskPayload payload = Fixtures::btc(now);
    payload.id = "dev.nimbril.markets/eth";
    payload.title = "Ethereum";
    payload.icon = "diamond";
    payload.content = StatContent{TypedValue::currency(3418.6, "USD"), TypedValue::currency(3352, "USD"), std::nullopt,
                                  "24h", std::nullopt};
    return sceneCard(std::move(payload), kMarkets, now);
}

Vesk timer(double now) {
    const double left = PromoPack::timerLeft(now);
    TimerState state;
    state.activity =
        TimerState::Countdown{TimerState::Mode::timer, 3600, now + (left - 3600), std::nullopt, std::nullopt};
    return sceneCard(TimeFixtures::timer(state, now), TimeFixtures::timerSource(), now);
}

Vesk everydayChecklist(double now) {
    ChecklistContent list;
    const std::pair<const char*, bool> items[] = {{"Call the dentist", true},
                                                  {"Book flights to Lisbon", false},
                                                  {"Renew passport photos", false},
                                                  {"Pick up dry cleaning", false}};
    for (std::size_t i = 0; i < std::size(items); ++i) {
        ChecklistItem item;
        item.id = std::to_string(i + 1);
        item.title = items[i].first;
        if (items[i].second) item.done = true;
        list.items.push_back(std::move(item));
    }
    list.addable = true;
    list.editable = true;
    list.placeholder = "Add an item";
    ShownVesk shown;
    shown.title = "Checklist";
    shown.icon = "checklist";
    shown.content = std::move(list);
    const SourceDescriptor& descriptor = BuiltinDescriptors::checklist();
    return sceneCard(shown.payload(cardID(descriptor.id, "list"), now), named(descriptor, "Checklist"), now);
}

Vesk shelfCard(const std::vector<std::string>& files, double now) {
    const SourceDescriptor& descriptor = BuiltinDescriptors::shelf();
    return sceneCard(ShelfPresenter::vesk(files, false).payload(cardID(descriptor.id, ShelfPresenter::kCardKey), now),
                     named(descriptor, "Shelf"), now);
}

// The shelf holding the three photos, copied afresh into "V-shelf". The list names where the
// copies go; the copies themselves are made just before a scene that shows them is drawn, so a
// gallery run that draws no promotional scene writes no samples.
struct Shelf {
    Vesk card;
    std::function<void(NotchData&)> copying;
};

Shelf shelf(const std::shared_ptr<const GallerySamples>& samples, double now) {
    std::vector<std::string> planned;
    if (samples) {
        const auto root = samples->root();
        for (const std::string& name : GallerySamples::photoSet())
            planned.push_back(
                ((root.ok() ? root.value() / "scenes" : std::filesystem::path()) / "V-shelf" / name).string());
    }
    Shelf made{shelfCard(planned, now), {}};
    if (!samples) return made;
    made.copying = [samples, now](NotchData& data) {
        std::vector<std::string> files;
        for (const auto& copy : samples->copies(GallerySamples::photoSet(), "V-shelf")) files.push_back(copy.string());
        const Vesk held = shelfCard(files, now);
        std::vector<Vesk> cards;
        for (const VeskPtr& card : data.store().vesks()) cards.push_back(card->id() == held.id() ? held : *card);
        data.store().load(cards, std::nullopt, std::nullopt);
    };
    return made;
}

EarItem ear(std::string key, EarRule rule, ChipStyle style) { return {std::move(key), rule, style}; }

PanelItem panel(std::string key, PanelSize size) { return {std::move(key), size, {}}; }

VeskAppearance tint(std::optional<IconTint> colour, std::optional<std::string> label = std::nullopt) {
    return {colour, std::move(label), true};
}

NotchLayout layout(std::vector<EarItem> left, std::vector<EarItem> right, std::vector<PanelItem> items,
                   std::vector<std::string> tools, std::map<std::string, VeskAppearance> appearance) {
    NotchLayout made;
    made.left = std::move(left);
    made.right = std::move(right);
    made.panel = std::move(items);
    made.tools = std::move(tools);
    made.appearance = std::move(appearance);
    return made;
}

}  // namespace

double nextQuarterHour(double at) { return std::ceil(at / 900) * 900; }

std::vector<Scenario> build(double now, const PromoPack::Place& place, std::shared_ptr<const GallerySamples> samples) {
    const AmbientFixtures ambient(now);
    const UsageFixtures usage(now);
    const std::string pet = BuiltinDescriptors::pip().id;
    const std::string shelfID = BuiltinDescriptors::shelf().id;
    const std::string checklistID = BuiltinDescriptors::checklist().id;
    const std::string usageID = UsageFixtures::source().id;
    const std::string timerID = TimeFixtures::timerSource().id;
    const std::string awakeID = TimeFixtures::keepAwakeSource().id;
    const std::string musicID = AmbientFixtures::nowPlayingSource().id;
    const std::string calendarID = AmbientFixtures::calendarSource().id;
    const std::string weatherID = AmbientFixtures::weatherSource().id;

    const auto meeting = [&](const std::string& title, double offset) {
        MeetingEvent event = ambient.meeting();
        event.id = title;
        event.title = title;
        event.start = nextQuarterHour(now + offset);
        event.end = event.start + 1800;
        return event;
    };
    // A pack card shown calm, whatever state it was captured in.
    const auto calm = [&](const char* name) -> std::optional<Vesk> {
        std::optional<PromoPack::Card> card = PromoPack::payload(place, name, {}, now);
        if (!card) return std::nullopt;
        card->payload.state = VeskState::Idle;
        return sceneCard(std::move(card->payload), card->source, now);
    };

    const Vesk busy = pip(PipMood::Busy, now);
    const Vesk quiet = pip(PipMood::Calm, now);
    const Vesk atWork =
        sceneCard(Fixtures::agent(VeskState::Running, "checkout-flow", std::nullopt, 23, now), kAgent, now);
    const Vesk asking = sceneCard(Fixtures::agent(VeskState::Attention, "api-refactor", std::nullopt, 12, now), kAgent,
                                  now, {.loud = true});
    const Vesk packUsage = PromoPack::usage(now);
    const Vesk planUsage = usage.claude(0.38, 0.24);
    const Vesk inbox = sceneCard(ActionableListCards::inbox(now), kCodeHost, now);
    TimeFixtures::KeepAwakeShown awake;
    awake.state = KeepAwakeState{now - 2400, std::nullopt, std::nullopt};
    const Vesk keepAwake = sceneCard(TimeFixtures::keepAwakeCard(awake, now), TimeFixtures::keepAwakeSource(), now);
    const Vesk building = sceneCard(Fixtures::deploy(0.62, VeskState::Running, now), kHosting, now);
    const Vesk shipped = sceneCard(Fixtures::deploy(1.0, VeskState::Success, now), kHosting, now, {.loud = true});
    const Vesk countdown = timer(now);
    const Vesk music = ambient.nowPlayingCard(ambient.song());
    const Vesk calendar = ambient.calendarCard(Phase::soon);
    const Vesk weather = AmbientScenarios::dayWeather(ambient);
    const Vesk revenue = sceneCard(Fixtures::revenue(1247, std::nullopt, now), kPayments, now);
    std::optional<PromoPack::Card> after = PromoPack::payload(place, "stripe.revenue.after", {}, now);
    const Vesk revenueAfter = after ? sceneCard(std::move(after->payload), after->source, now) : revenue;
    const Shelf files = shelf(samples, now);
    const Vesk checklist = everydayChecklist(now);
    MeetingEvent dentist = meeting("Dentist", 8400);
    dentist.join.reset();
    dentist.location = "Bright Smile Dental, Elm St";

    const std::vector<Vesk> developer = {busy, atWork, packUsage, inbox, keepAwake, building};
    const std::vector<Vesk> designer = {quiet, music, files.card,
                                        ambient.calendarCard(Phase::soon, meeting("Design review", 720)), weather};
    std::vector<Vesk> founder = {revenueAfter, ambient.calendarCard(Phase::soon, meeting("Investor call", 1500)),
                                 building};
    for (const char* extra : {"posthog.visitors", "stripe.sale"})
        if (std::optional<Vesk> card = calm(extra)) founder.push_back(std::move(*card));
    const std::vector<Vesk> everyday = {quiet, weather, countdown, ambient.calendarCard(Phase::soon, dentist),
                                        checklist};
    const std::vector<Vesk> markets = {ticker("NVDA", "NVIDIA", 182.41, 178.02, now),
                                       ticker("AAPL", "Apple", 241.17, 238.6, now),
                                       sceneCard(Fixtures::btc(now), kMarkets, now), ether(now)};

    using R = EarRule;
    using C = ChipStyle;
    using P = PanelSize;
    const NotchLayout developerLayout = layout(
        {ear(pet, R::Always, C::Icon), ear(kAgent.id, R::WhenActive, C::IconAndValue)},
        {ear(usageID, R::Always, C::IconAndValue), ear(timerID, R::Alerts, C::IconAndValue)},
        {panel(kAgent.id, P::Row), panel(kCodeHost.id, P::Row), panel(usageID, P::Row), panel(awakeID, P::Tile),
         panel(kHosting.id, P::Tile)},
        {"tool.json", "tool.http", "tool.jwt", "tool.timestamp", "tool.regex", "tool.hash"},
        {{kAgent.id, tint(IconTint::Orange)}, {usageID, tint(IconTint::Orange)}, {awakeID, tint(IconTint::Mint)}});
    const NotchLayout designerLayout =
        layout({ear(pet, R::Always, C::Icon), ear(musicID, R::WhenActive, C::IconAndValue)},
               {ear(calendarID, R::WhenActive, C::IconAndValue)},
               {panel(musicID, P::Row), panel(shelfID, P::Card), panel(calendarID, P::Tile), panel(weatherID, P::Tile)},
               {"tool.color", "tool.contrast", "tool.image", "tool.video", "tool.aspect", "tool.qr"},
               {{timerID, tint(IconTint::Pink)}});
    const NotchLayout founderLayout =
        layout({ear(kPayments.id, R::Always, C::IconAndValue)}, {ear(kHosting.id, R::WhenActive, C::IconAndValue)},
               {panel(kPayments.id, P::Tile), panel("dev.nimbril.posthog/visitors", P::Tile),
                panel("dev.nimbril.stripe/sales", P::Row), panel(kHosting.id, P::Row), panel(calendarID, P::Row)},
               {"tool.image", "tool.pdf", "tool.qr", "tool.color"},
               {{kPayments.id, tint(IconTint::Indigo)}, {"dev.nimbril.posthog/visitors", tint(IconTint::Yellow)}});
    const NotchLayout everydayLayout = layout(
        {ear(pet, R::Always, C::Icon), ear(weatherID, R::Always, C::IconAndValue)},
        {ear(timerID, R::WhenActive, C::IconAndValue)},
        {panel(calendarID, P::Row), panel(checklistID, P::Card), panel(weatherID, P::Tile), panel(timerID, P::Tile)},
        {"tool.image", "tool.pdf", "tool.qr", "tool.units", "tool.password"},
        {{weatherID, tint(IconTint::Yellow)}, {timerID, tint(IconTint::Orange)}});
    const NotchLayout marketsLayout =
        layout({ear("dev.nimbril.markets/NVDA", R::Always, C::LabelAndValue)},
               {ear("dev.nimbril.markets/btc", R::Always, C::LabelAndValue)}, {panel(kMarkets.id, P::Tile)},
               {"tool.units", "tool.timestamp"}, {{"dev.nimbril.markets/btc", tint(std::nullopt, "BTC")}});

    std::vector<Scenario> scenes;
    const auto add = [&](const char* name, Kind kind, std::vector<Vesk> cards, const NotchLayout& made) {
        scenes.emplace_back(name, kind, std::move(cards)).layout = made;
    };
    add("V10-developer", Kind::compact, developer, developerLayout);
    add("V11-developer-open", Kind::expanded, developer, developerLayout);
    add("V12-developer-asks", Kind::peek, {asking, pip(PipMood::NeedsYou, now), planUsage, countdown}, developerLayout);
    add("V20-designer", Kind::compact, designer, designerLayout);
    add("V21-designer-open", Kind::expanded, designer, designerLayout);
    scenes.back().configureData = files.copying;
    add("V30-founder", Kind::compact, founder, founderLayout);
    add("V31-founder-open", Kind::expanded, founder, founderLayout);
    add("V32-founder-shipped", Kind::peek, {shipped, revenue, calendar}, founderLayout);
    add("V40-everyday", Kind::compact, everyday, everydayLayout);
    add("V41-everyday-open", Kind::expanded, everyday, everydayLayout);
    add("V50-markets", Kind::compact, markets, marketsLayout);
    return scenes;
}

}  // namespace nimbril::PromoScenarios
