#include "app/gallery/ambient_scenarios.h"
#include "app/sources/builtins/calendar/calendar_payloads.h"

namespace nimbril::AmbientScenarios {
namespace {

// A title too long for any row, in a room without a join link.
MeetingEvent quarterly(double now) {
    MeetingEvent event;
    event.id = "quarterly";
    event.title = "Quarterly planning: roadmap, hiring, and the offsite agenda (bring your notes)";
    event.start = now + 540;
    event.end = now + 5940;
    event.location = "Big Conference Room, 4th floor";
    event.calendar = "Company";
    return event;
}

}  // namespace

std::vector<Scenario> calendar(const AmbientFixtures& fixtures) {
    using Kind = Scenario::Kind;
    using Phase = MeetingPlanner::Phase;
    using Access = CalendarPayloads::Access;
    const VeskSource& source = AmbientFixtures::calendarSource();
    const std::string key = source.id;
    const NotchLayout rows =
        layoutOf({}, {}, {panel(key, PanelSize::Row), panel(AmbientFixtures::nowPlayingSource().id, PanelSize::Row)});
    const NotchLayout earLayout = layoutOf({}, {ear(key, EarRule::WhenActive)}, {});
    const NotchLayout labelledEar = layoutOf({}, {ear(key, EarRule::WhenActive, ChipStyle::LabelAndValue)}, {});
    const NotchLayout singleRow = layoutOf({}, {}, {panel(key, PanelSize::Row)});
    const NotchLayout tiles =
        layoutOf({}, {}, {panel(key, PanelSize::Tile), panel(AmbientFixtures::weatherSource().id, PanelSize::Tile)});
    const Vesk music = fixtures.nowPlayingCard(fixtures.song());
    const Vesk notAsked = fixtures.card(CalendarPayloads::access(Access::notAsked), source);

    std::vector<Scenario> scenes;
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> cards,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(cards));
        scene.layout = layout;
        return scene;
    };
    add("A20-calendar-permission", Kind::expanded, {notAsked, music}, rows);
    add("A21-calendar-permission-hover", Kind::expanded, {notAsked, music}, rows).hoveredVeskID =
        cardID(key, CalendarPayloads::kNextKey);
    add("A22-calendar-denied", Kind::expanded, {fixtures.card(CalendarPayloads::access(Access::off), source), music},
        rows);
    add("A22b-calendar-no-accounts", Kind::expanded, {fixtures.card(CalendarPayloads::noAccounts(), source), music},
        rows);
    add("A23-calendar-later-row", Kind::expanded, {fixtures.calendarCard(Phase::later), music}, rows);
    add("A24-calendar-soon-ear", Kind::compact, {fixtures.calendarCard(Phase::soon)}, earLayout);
    add("A25-calendar-starting-peek", Kind::peek, {fixtures.calendarCard(Phase::starting, std::nullopt, true)},
        earLayout);
    add("A26-calendar-starting-row", Kind::expanded,
        {fixtures.calendarCard(Phase::starting, std::nullopt, true), music}, rows);
    add("A27-calendar-in-progress-ear", Kind::compact, {fixtures.calendarCard(Phase::inProgress)}, earLayout);
    add("A28-calendar-in-progress-row", Kind::expanded, {fixtures.calendarCard(Phase::inProgress), music}, rows);
    add("A29-calendar-hero", Kind::expanded, {fixtures.calendarCard(Phase::soon)}, singleRow);
    add("A2a-calendar-clear-row", Kind::expanded, {fixtures.calendarClear(true), music}, rows);
    add("A2b-calendar-clear-empty-tomorrow", Kind::expanded, {fixtures.calendarClear(false), music}, rows);
    add("A2c-calendar-long-title", Kind::expanded, {fixtures.calendarCard(Phase::soon, quarterly(fixtures.now)), music},
        rows);
    add("A2d-calendar-long-title-ear", Kind::compact, {fixtures.calendarCard(Phase::soon, quarterly(fixtures.now))},
        labelledEar);
    add("A2e-calendar-tiles", Kind::expanded, {fixtures.calendarCard(Phase::soon), dayWeather(fixtures)}, tiles);
    return scenes;
}

}  // namespace nimbril::AmbientScenarios
