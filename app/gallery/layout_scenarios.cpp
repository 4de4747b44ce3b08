#include "app/gallery/layout_scenarios.h"

#include "app/gallery/fixtures.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/model/stat_content.h"
#include "app/sources/builtins/pip/pip_source.h"

namespace nimbril::LayoutScenarios {
namespace {

using Kind = Scenario::Kind;

const VeskSource kAgent{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
const VeskSource kCalendar{"dev.nimbril.calendar", "Calendar", "calendar", IconTint::Red};
const VeskSource kSales{"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo};
const VeskSource kMarkets{"dev.nimbril.markets", "Markets", "chart.line.uptrend.xyaxis", std::nullopt};
const VeskSource kSong{"builtin.nowplaying", "Now Playing", "music.note", std::nullopt};
const VeskSource kWeather{"builtin.weather", "Weather", "cloud.sun.fill", std::nullopt};
const VeskSource kBattery{"builtin.battery", "Battery", "battery.75percent", std::nullopt};
const VeskSource kDeploy{"dev.nimbril.vercel", "Vercel", "triangle.fill", IconTint::White};
const VeskSource kSecondDeploy{"dev.nimbril.vercel2", "Vercel", "triangle.fill", std::nullopt};

EarItem ear(std::string key, EarRule rule = EarRule::Always, ChipStyle style = ChipStyle::IconAndValue) {
    return {std::move(key), rule, style};
}

PanelItem panel(std::string key, PanelSize size) { return {std::move(key), size, {}}; }

NotchLayout layoutOf(std::vector<EarItem> left, std::vector<EarItem> right, std::vector<PanelItem> items, bool tray) {
    NotchLayout layout;
    layout.left = std::move(left);
    layout.right = std::move(right);
    layout.panel = std::move(items);
    if (tray) layout.tools = LayoutFixtures::trayIDs();
    return layout;
}

NotchLayout standardLayout() {
    using R = PanelSize;
    return layoutOf(
        {ear("builtin.nowplaying", EarRule::WhenActive), ear("dev.nimbril.claude-code", EarRule::WhenActive)},
        {ear("builtin.timer", EarRule::WhenActive), ear("dev.nimbril.calendar", EarRule::WhenActive)},
        {panel("builtin.nowplaying", R::Row), panel("dev.nimbril.claude-code", R::Row),
         panel("dev.nimbril.calendar", R::Row), panel("builtin.timer", R::Tile), panel("builtin.weather", R::Tile),
         panel("dev.nimbril.stripe", R::Tile), panel("builtin.battery", R::Tile)},
        true);
}

// A second project's failed deploy beside the first one's: a card of its own, as the store keeps
// one card for each id.
VeskPayload secondDeploy(double now) {
    VeskPayload payload = Fixtures::deploy(0.4, VeskState::Failure, now);
    payload.id = "dev.nimbril.vercel2/deploy-docs";
    return payload;
}

VeskPayload markets(double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = "dev.nimbril.markets/NVDA";
    payload.emittedAt = now;
    payload.state = VeskState::Running;
    payload.title = "NVDA";
    payload.subtitle = "NVIDIA · since yesterday’s close";
    payload.icon = "chart.line.uptrend.xyaxis";
    StatContent stat;
    stat.value = TypedValue::currency(182.41, "USD");
    stat.reference = TypedValue::currency(178.02, "USD");
    stat.period = "today";
    payload.content = stat;
    return payload;
}

Scenario scene(std::string name, Kind kind, std::vector<Vesk> cards, NotchLayout layout) {
    Scenario made(std::move(name), kind, std::move(cards));
    made.layout = std::move(layout);
    return made;
}

// The answer of the JSON tool to a small document.
void answeredJSON(Scenario& scene) {
    scene.openToolID = "gallery.json";
    scene.toolValues.values["input"] = ToolValue::text(R"({"user":{"id":123,"name":"Ada"}})");
    scene.toolBlocks = {ToolBlock::status("Valid JSON · 2 keys", Tone::Positive),
                        {ToolBlock::Code{"{\n  \"user\": {\n    \"id\": 123,\n    \"name\": \"Ada\"\n  }\n}", "json"}},
                        {ToolBlock::Table{{ToolPair{"Size", "31 bytes"}, ToolPair{"Depth", "2"}}}}};
}

// The pet's card for `mood` as the pet source makes it, under the source its descriptor names.
Vesk petCard(PipMood mood, const PipPersona& persona, double now) {
    const SourceDescriptor& pet = PipSource::descriptor();
    const VeskSource source{pet.id, "Pip", pet.icon, std::nullopt};
    return sceneCard(PipSource::card(mood, persona).payload(pet.id + "/" + std::string(PipSource::kCardKey), now),
                     source, now);
}

// The five dressed pets of the persona scenes, each with the mood it is drawn in.
std::vector<std::pair<PipPersona, PipMood>> personas() {
    using L = PipLook;
    const auto persona = [](std::string name, L look, PipVoice voice) {
        PipPersona made;
        made.name = std::move(name);
        made.look = look;
        made.voice = voice;
        return made;
    };
    return {
        {persona("Mochi", {L::Form::Cat, L::Hat::Flower, L::Eyes::Nothing, L::Neck::Bowtie, L::Pattern::Plain},
                 PipVoice::Upbeat),
         PipMood::Calm},
        {persona("Bruno", {L::Form::Bear, L::Hat::Beanie, L::Eyes::Glasses, L::Neck::Scarf, L::Pattern::Plain},
                 PipVoice::Gentle),
         PipMood::Busy},
        {persona("Boo", {L::Form::Ghost, L::Hat::Crown, L::Eyes::Hearts, L::Neck::Nothing, L::Pattern::Rainbow},
                 PipVoice::Deadpan),
         PipMood::Cheer},
        {persona("Unit 7", {L::Form::Robot, L::Hat::Tophat, L::Eyes::Shades, L::Neck::Bling, L::Pattern::Plain},
                 PipVoice::Deadpan),
         PipMood::NeedsYou},
        {persona("Mochi", {L::Form::Cat, L::Hat::Wizard, L::Eyes::Monocle, L::Neck::Nothing, L::Pattern::Spots},
                 PipVoice::Gentle),
         PipMood::Sleepy},
    };
}

}  // namespace

std::vector<Scenario> build(double now) {
    const auto card = [now](VeskPayload payload, const VeskSource& source, SceneCardMarks marks = {}) {
        return sceneCard(std::move(payload), source, now, marks);
    };
    const Vesk agent = card(Fixtures::agent(VeskState::Running, "api-refactor", std::nullopt, 11, now), kAgent);
    const auto attentionAgent = [&] {
        return card(Fixtures::agent(VeskState::Attention, "api-refactor", std::nullopt, 12, now), kAgent);
    };
    const Vesk timer = card(LayoutFixtures::timer(1122, now), LayoutFixtures::timerSource());
    const Vesk meeting = card(Fixtures::meeting(12, now), kCalendar);
    const Vesk sales = card(Fixtures::revenue(1247, std::nullopt, now), kSales);
    const Vesk stock = card(markets(now), kMarkets);
    const Vesk song = card(LayoutFixtures::song(now), kSong);
    const Vesk weather = card(LayoutFixtures::weather(now), kWeather);
    const Vesk battery = card(LayoutFixtures::battery(now), kBattery);
    const Vesk deploy = card(Fixtures::deploy(0.62, VeskState::Running, now), kDeploy);
    const std::vector<Vesk> standard = {song, agent, meeting, timer, weather, sales, battery};
    std::vector<Vesk> crowded = standard;
    crowded.push_back(deploy);
    crowded.push_back(stock);

    using R = PanelSize;
    std::vector<Scenario> scenes;
    scenes.push_back(scene("L70-ears-both-sides", Kind::compact, standard, standardLayout()));
    scenes.push_back(scene("L71-ears-right-only", Kind::compact, {timer, meeting},
                           layoutOf({}, {ear("builtin.timer"), ear("dev.nimbril.calendar")}, {}, false)));
    NotchLayout styles =
        layoutOf({ear("dev.nimbril.markets", EarRule::Always, ChipStyle::LabelAndValue),
                  ear("dev.nimbril.stripe", EarRule::Always, ChipStyle::Value)},
                 {ear("builtin.weather"), ear("builtin.timer", EarRule::Always, ChipStyle::Icon)}, {}, false);
    styles.appearance["builtin.weather"] = VeskAppearance{IconTint::Yellow, std::nullopt, true};
    scenes.push_back(scene("L72-ears-styles", Kind::compact, {stock, sales, weather, timer}, std::move(styles)));
    scenes.push_back(scene("L73-ears-music-only", Kind::compact, {song},
                           layoutOf({ear("builtin.nowplaying", EarRule::WhenActive)}, {}, {}, false)));
    scenes.push_back(scene("L74-ears-attention", Kind::compact, {attentionAgent(), timer, meeting}, standardLayout()));
    scenes.push_back(scene("L74b-peek-beside-ears", Kind::peek, {attentionAgent(), timer, meeting}, standardLayout()));
    scenes.push_back(scene("L75-ears-overflow", Kind::compact, crowded,
                           layoutOf({},
                                    {ear("builtin.timer"), ear("dev.nimbril.calendar"), ear("dev.nimbril.stripe"),
                                     ear("dev.nimbril.vercel"), ear("dev.nimbril.markets")},
                                    {}, false)));
    scenes.push_back(scene("L80-panel-rows-and-tiles", Kind::expanded, standard, standardLayout()));
    scenes.push_back(scene("L81-panel-tiles-only", Kind::expanded, {timer, weather, sales, battery, stock},
                           layoutOf({}, {},
                                    {panel("builtin.timer", R::Tile), panel("builtin.weather", R::Tile),
                                     panel("dev.nimbril.stripe", R::Tile), panel("builtin.battery", R::Tile),
                                     panel("dev.nimbril.markets", R::Tile)},
                                    true)));
    scenes.push_back(scene("L82-panel-attention-floats", Kind::expanded, {song, timer, weather, attentionAgent()},
                           standardLayout()));
    scenes.push_back(scene("L83-panel-media-hero", Kind::expanded, {song},
                           layoutOf({}, {}, {panel("builtin.nowplaying", R::Row)}, false)));
    scenes.push_back(scene("L84-panel-empty-with-tools", Kind::expanded, {}, layoutOf({}, {}, {}, true)));
    scenes.push_back(scene("L85-panel-empty", Kind::expanded, {}, layoutOf({}, {}, {}, false)));
    Scenario tool = scene("L86-tool-json", Kind::expanded, {}, layoutOf({}, {}, {}, true));
    tool.openToolID = "gallery.json";
    scenes.push_back(std::move(tool));
    Scenario output = scene("L87-tool-output", Kind::expanded, {}, layoutOf({}, {}, {}, true));
    answeredJSON(output);
    scenes.push_back(std::move(output));

    std::vector<Vesk> everyLayout;
    for (auto& [payload, source] : Fixtures::everyLayout(now)) everyLayout.push_back(card(payload, source));
    everyLayout.push_back(song);
    everyLayout.push_back(weather);
    std::vector<PanelItem> tiles;
    for (const Vesk& vesk : everyLayout) tiles.push_back(panel(vesk.id(), R::Tile));
    scenes.push_back(scene("L88-tiles-every-layout", Kind::expanded, everyLayout, layoutOf({}, {}, tiles, false)));
    scenes.push_back(scene("L89-tiles-states", Kind::expanded,
                           {attentionAgent(), card(Fixtures::deploy(1.0, VeskState::Success, now), kDeploy),
                            card(Fixtures::revenue(1247, std::nullopt, now), kSales, {.stale = true}),
                            card(secondDeploy(now), kSecondDeploy)},
                           layoutOf({}, {},
                                    {panel("dev.nimbril.claude-code", R::Tile), panel("dev.nimbril.vercel", R::Tile),
                                     panel("dev.nimbril.stripe", R::Tile), panel("dev.nimbril.vercel2", R::Tile)},
                                    false)));

    // The editor's scenes: its selection names the card, a drag the card, the point and the
    // zone and index it would drop into.
    const auto editing = [&](std::string name) {
        return scene(std::move(name), Kind::editing, standard, standardLayout());
    };
    scenes.push_back(editing("L90-edit"));
    for (const auto& [name, query] : {std::pair{"L90b-edit-add-search", "c"}, std::pair{"L90c-edit-add-nothing", "zzz"},
                                      std::pair{"L90d-edit-add-directory", "orders"}}) {
        Scenario searching = editing(name);
        searching.editorQuery = query;
        scenes.push_back(std::move(searching));
    }
    Scenario chip = editing("L91-edit-selected-chip");
    chip.editorSelection = "builtin.timer";
    scenes.push_back(std::move(chip));
    Scenario entry = editing("L92-edit-selected-panel");
    entry.editorSelection = "builtin.weather";
    scenes.push_back(std::move(entry));
    Scenario dragging = editing("L93-edit-dragging");
    dragging.editorDrag = Scenario::EditorDrag{"builtin.weather", {470, 18}, "right:1"};
    scenes.push_back(std::move(dragging));
    scenes.push_back(scene("L94-edit-empty", Kind::editing, {}, layoutOf({}, {}, {}, false)));
    Scenario allTools = scene("L96-all-tools", Kind::expanded, {}, layoutOf({}, {}, {}, true));
    allTools.openToolID = "nimbril.all-tools";
    scenes.push_back(std::move(allTools));

    // The pet in each mood beside the timer, then dressed as five personas.
    const NotchLayout petEars =
        layoutOf({ear("builtin.pip", EarRule::Always, ChipStyle::Icon)}, {ear("builtin.timer")}, {}, false);
    for (std::size_t index = 0; index < kAllPipMoods.size(); ++index) {
        const PipMood mood = kAllPipMoods[index];
        const Vesk pet = petCard(mood, PipPersona{}, now);
        scenes.push_back(scene("L97" + std::to_string(index) + "-pip-" + std::string(rawValue(mood)), Kind::compact,
                               {pet, timer}, petEars));
        if (mood != PipMood::Calm) continue;
        scenes.push_back(scene("L98-pip-panel", Kind::expanded, {pet, timer, meeting},
                               layoutOf({ear("builtin.pip", EarRule::Always, ChipStyle::Icon)}, {},
                                        {panel("builtin.pip", R::Row), panel("dev.nimbril.calendar", R::Row),
                                         panel("builtin.timer", R::Row)},
                                        false)));
    }
    const std::vector<std::pair<PipPersona, PipMood>> dressed = personas();
    for (std::size_t index = 0; index < dressed.size(); ++index) {
        const auto& [persona, mood] = dressed[index];
        scenes.push_back(scene("L99" + std::to_string(index) + "-pip-" + std::string(id(persona.look.form)) + "-" +
                                   std::string(rawValue(mood)),
                               Kind::compact, {petCard(mood, persona, now), timer}, petEars));
    }
    scenes.push_back(
        scene("L95-edit-crowded-ears", Kind::editing, crowded,
              layoutOf({ear("builtin.nowplaying"), ear("dev.nimbril.claude-code"), ear("dev.nimbril.markets")},
                       {ear("builtin.timer"), ear("dev.nimbril.calendar"), ear("dev.nimbril.stripe"),
                        ear("dev.nimbril.vercel"), ear("builtin.weather"), ear("builtin.battery")},
                       {panel("dev.nimbril.claude-code", R::Row), panel("dev.nimbril.vercel", R::Row)}, true)));
    return scenes;
}

}  // namespace nimbril::LayoutScenarios
