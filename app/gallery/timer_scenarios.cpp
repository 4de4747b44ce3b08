#include "app/gallery/timer_scenarios.h"

#include <utility>

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/fixtures.h"
#include "app/gallery/gallery_builtins.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/time_fixtures.h"
#include "app/notch/notch_view_model.h"
#include "app/sources/builtin_descriptors.h"

namespace nimbril::TimerScenarios {

using AmbientScenarios::ear;
using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;

std::function<void(NotchViewModel&)> openCard(std::string id) {
    return [id = std::move(id)](NotchViewModel& model) {
        model.changePanel([&](NotchPanelState& state) { state.openVeskID = id; });
    };
}

std::vector<Scenario> build(double now) {
    using Kind = Scenario::Kind;
    const VeskSource& source = TimeFixtures::timerSource();
    const auto card = [&](const TimerState& state, bool loud = false) {
        return sceneCard(TimeFixtures::timer(state, now), source, now, {.loud = loud});
    };

    const auto state = [now](std::string_view word) { return TimeFixtures::timerState(word, now); };
    const auto loud = [&](std::string_view word) { return card(state(word), true); };
    const Vesk idle = card(state("idle"));
    const Vesk idleMidCycle = card(state("idle-mid-cycle"));
    const Vesk runningCard = card(state("running"));
    const Vesk pausedCard = card(state("paused"));
    const Vesk countdownCard = card(state("countdown"));
    const Vesk longCard = card(state("long"));
    const Vesk breakCard = card(state("break"));
    const Vesk focusDone = loud("focus-done");
    const Vesk cycleDone = loud("cycle-done");
    const Vesk breakDone = loud("break-done");
    const Vesk timerDone = loud("timer-done");
    const Vesk stopwatchCard = card(state("stopwatch"));
    const Vesk stopwatchPausedCard = card(state("stopwatch-paused"));
    const Vesk errorCard = card(state("error"));

    const VeskSource calendar{"dev.nimbril.calendar", "Calendar", "calendar", IconTint::Red};
    const VeskSource agentSource{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
    const Vesk meeting = sceneCard(Fixtures::meeting(12, now), calendar, now);
    const Vesk song = sceneCard(LayoutFixtures::song(now), AmbientFixtures::nowPlayingSource(), now);
    const Vesk weather = sceneCard(LayoutFixtures::weather(now), AmbientFixtures::weatherSource(), now);
    const Vesk agent =
        sceneCard(Fixtures::agent(VeskState::Running, "api-refactor", std::nullopt, 11, now), agentSource, now);

    static const std::vector<EarItem> earLeft = {ear("builtin.nowplaying", EarRule::WhenActive)};
    const std::string timerKey = source.id;
    const NotchLayout earLayout =
        layoutOf(earLeft, {ear(timerKey, EarRule::WhenActive), ear("dev.nimbril.calendar", EarRule::WhenActive)}, {});
    const NotchLayout earLabel = layoutOf({}, {ear(timerKey, EarRule::WhenActive, ChipStyle::LabelAndValue)}, {});
    const NotchLayout earAlways = layoutOf({}, {ear(timerKey, EarRule::Always)}, {});
    NotchLayout tiles = layoutOf({}, {}, {panel(timerKey, PanelSize::Tile), panel("builtin.weather", PanelSize::Tile)});
    tiles.tools = LayoutFixtures::trayIDs();
    NotchLayout rows = layoutOf({}, {},
                                {panel("builtin.nowplaying", PanelSize::Row),
                                 panel("dev.nimbril.claude-code", PanelSize::Row), panel(timerKey, PanelSize::Row)});
    rows.tools = LayoutFixtures::trayIDs();
    const NotchLayout hero = layoutOf({}, {}, {panel(timerKey, PanelSize::Row)});

    std::vector<Scenario> scenes;
    scenes.reserve(57);
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(cards));
        scene.layout = layout;
        return scene;
    };
    // The detail page of `opened`, with the built-in sources' options beside it.
    const auto addOpen = [&](std::string name, std::vector<Vesk> cards, const NotchLayout& layout, const Vesk& opened) {
        Scenario& scene = add(std::move(name), Kind::expanded, std::move(cards), layout);
        scene.configureModel = openCard(opened.id());
        scene.configureCatalog = GalleryBuiltins::installOptions();
    };

    add("T01-timer-ear-running", Kind::compact, {runningCard, meeting, song}, earLayout);
    add("T02-timer-ear-paused", Kind::compact, {pausedCard, meeting, song}, earLayout);
    add("T03-timer-ear-done", Kind::compact, {focusDone, song}, earLayout);
    add("T04-timer-ear-long", Kind::compact, {longCard}, earLayout);
    add("T05-timer-ear-stopwatch", Kind::compact, {stopwatchCard, song}, earLayout);
    add("T05-timer-ear-stopwatch-paused", Kind::compact, {stopwatchPausedCard, song}, earLayout);
    add("T06-timer-ear-label", Kind::compact, {breakCard}, earLabel);
    add("T07-timer-ear-idle-always", Kind::compact, {idle}, earAlways);

    const std::vector<std::pair<std::string, const Vesk*>> tileCards = {
        {"idle", &idle},      {"running", &runningCard},     {"paused", &pausedCard},
        {"done", &focusDone}, {"stopwatch", &stopwatchCard}, {"stopwatch-paused", &stopwatchPausedCard},
        {"error", &errorCard}};
    for (const auto& [word, shown] : tileCards) add("T1x-timer-tile-" + word, Kind::expanded, {*shown, weather}, tiles);
    add("T1x-timer-tile-idle-hover", Kind::expanded, {idle, weather}, tiles).hoveredVeskID = idle.id();

    // The Mac calendar's meeting, kept under the calendar extension's card id.
    const SourceDescriptor& macCalendar = BuiltinDescriptors::calendar();
    const Vesk macMeeting =
        sceneCard(Fixtures::meeting(12, now), {macCalendar.id, "Mac Calendar", "calendar", macCalendar.color}, now);
    addOpen("T1z-meeting-open", {macMeeting, song}, rows, macMeeting);

    const Vesk justStopped = card(state("just-stopped"));
    const Vesk justRestarted = card(state("just-restarted"));
    const std::vector<std::pair<std::string, const Vesk*>> openCards = {
        {"idle", &idle},       {"idle-mid-cycle", &idleMidCycle}, {"running", &runningCard},
        {"break", &breakCard}, {"just-stopped", &justStopped},    {"just-restarted", &justRestarted}};
    for (const auto& [word, shown] : openCards) addOpen("T1y-timer-open-" + word, {*shown, weather}, tiles, *shown);

    const std::vector<std::pair<std::string, const Vesk*>> rowCards = {{"idle", &idle},
                                                                       {"idle-mid-cycle", &idleMidCycle},
                                                                       {"running", &runningCard},
                                                                       {"paused", &pausedCard},
                                                                       {"break", &breakCard},
                                                                       {"done", &focusDone},
                                                                       {"stopwatch", &stopwatchCard},
                                                                       {"stopwatch-paused", &stopwatchPausedCard},
                                                                       {"error", &errorCard}};
    for (const auto& [word, shown] : rowCards) {
        add("T2x-timer-row-" + word, Kind::expanded, {song, agent, *shown}, rows);
        add("T2x-timer-row-" + word + "-hover", Kind::expanded, {song, agent, *shown}, rows).hoveredVeskID =
            shown->id();
    }
    Scenario& command = add("T2x-timer-row-running-command", Kind::expanded, {song, agent, runningCard}, rows);
    command.commandHeld = true;
    command.selectedVeskID = runningCard.id();

    const std::vector<std::pair<std::string, const Vesk*>> heroCards = {{"idle", &idle},
                                                                        {"running", &runningCard},
                                                                        {"paused", &pausedCard},
                                                                        {"countdown", &countdownCard},
                                                                        {"break", &breakCard},
                                                                        {"focus-done", &focusDone},
                                                                        {"cycle-done", &cycleDone},
                                                                        {"break-done", &breakDone},
                                                                        {"timer-done", &timerDone},
                                                                        {"stopwatch", &stopwatchCard},
                                                                        {"stopwatch-paused", &stopwatchPausedCard},
                                                                        {"error", &errorCard}};
    for (const auto& [word, shown] : heroCards) add("T3x-timer-hero-" + word, Kind::expanded, {*shown}, hero);

    add("T40-timer-peek-focus-done", Kind::peek, {focusDone}, earLayout);
    add("T41-timer-peek-break-done", Kind::peek, {breakDone}, earLayout);
    add("T42-timer-peek-timer-done", Kind::peek, {timerDone}, earLayout);
    return scenes;
}

}  // namespace nimbril::TimerScenarios
