#include "app/gallery/month_scenarios.h"

#include <array>

#include "app/design/formatting.h"
#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/model/month_content.h"
#include "app/notch/notch_view_model.h"
#include "app/sources/builtins/calendar/calendar_month.h"
#include "app/sources/builtins/calendar/calendar_payloads.h"

namespace nimbril::MonthScenarios {
namespace {

using Kind = Scenario::Kind;

struct Days {
    Calendar calendar;
    double today;
    double monthStart;
    double nextMonthStart;

    // Today moved by `days` (today when that cannot be made), plus `seconds`.
    double day(int days, double seconds = 0) const {
        return calendar.addingDays(today, days).value_or(today) + seconds;
    }
    std::string key(double instant) const { return MonthContent::dayKey(instant, calendar); }
};

Days daysAround(double now) {
    Days days{Calendar::current(), now, now, now};
    days.today = days.calendar.startOfDay(now).value_or(now);
    days.monthStart = CalendarMonth::startOfMonth(days.today, days.calendar);
    days.nextMonthStart = days.calendar.addingMonths(days.monthStart, 1).value_or(days.monthStart);
    return days;
}

MonthEvent event(std::string id, std::string title, double start, double end, bool allDay, std::string colour,
                 std::optional<std::string> join = std::nullopt) {
    MonthEvent made;
    made.id = std::move(id);
    made.title = std::move(title);
    made.start = start;
    made.end = end;
    made.isAllDay = allDay;
    made.color = std::move(colour);
    made.join = std::move(join);
    return made;
}

// Eleven meetings through one day, the first marked all day, the second with a long title.
std::vector<MonthEvent> busyDay(const Days& days) {
    const std::array<const char*, 3> colours = {"#0A84FF", "#FF9F0A", "#30D158"};
    std::vector<MonthEvent> events;
    for (int i = 0; i <= 10; ++i) {
        const std::string title = i == 1 ? "Quarterly planning with product, design and engineering leads, part two"
                                           " of three."
                                         : "Meeting " + std::to_string(i + 1);
        events.push_back(event("busy" + std::to_string(i), title, days.day(0, (8 + i) * 3600.0),
                               days.day(0, (8 + i) * 3600.0 + 2700), i == 0, colours[i % 3],
                               i == 1 ? std::optional<std::string>("https://zoom.us/j/4155550123") : std::nullopt));
    }
    return events;
}

}  // namespace

std::vector<Scenario> build(double now) {
    const Days days = daysAround(now);
    const VeskSource& calendarSource = AmbientFixtures::calendarSource();
    std::map<std::string, std::int64_t> counts;
    const std::pair<int, int> busy[] = {{-9, 1}, {-6, 2}, {-2, 1}, {0, 3},  {1, 2}, {3, 1},
                                        {6, 4},  {8, 1},  {13, 2}, {17, 1}, {24, 1}};
    for (const auto& [offset, count] : busy) counts[days.key(days.day(offset))] = count;
    const std::string title =
        Formatting::withSkeleton(now, "EEEEdMMMM", days.calendar.timeZoneId(), days.calendar.localeId());
    const VeskAction openCalendar =
        VeskAction::button("calendar", "Open Calendar", VeskAction::Role::Default, "calendar");

    const auto monthCard = [&](MonthContent content, std::optional<std::string> subtitle,
                               std::vector<VeskAction> actions) {
        content.today = days.key(days.today);
        content.firstWeekday = days.calendar.firstWeekday();
        VeskPayload payload;
        payload.v = 1;
        payload.seq = 1;
        payload.id = cardID(calendarSource.id, CalendarMonth::kMonthKey);
        payload.emittedAt = now;
        payload.state = VeskState::Idle;
        payload.title = title;
        payload.subtitle = std::move(subtitle);
        payload.icon = "calendar";
        payload.content = std::move(content);
        payload.actions = std::move(actions);
        return sceneCard(std::move(payload), calendarSource, now);
    };
    // Today's count is what the card counts from the events it lists for today, and the subtitle
    // says it as the month card does.
    const auto withCounts = [&](double month, double selected, std::vector<MonthEvent> events) {
        MonthContent content;
        content.month = days.key(month);
        content.selected = days.key(selected);
        content.counts = counts;
        if (selected == days.today) content.counts[days.key(days.today)] = static_cast<std::int64_t>(events.size());
        const std::int64_t todays = content.counts[days.key(days.today)];
        content.events = std::move(events);
        return monthCard(std::move(content), CalendarMonth::todaySubtitle(todays), {openCalendar});
    };
    const auto unread = [&](std::optional<MonthNotice> notice) {
        MonthContent content;
        content.month = days.key(days.monthStart);
        content.selected = days.key(days.today);
        content.datesOnly = true;
        std::optional<std::string> subtitle;
        std::vector<VeskAction> actions;
        if (notice) {
            subtitle = notice->text;
            if (!notice->actions.empty()) actions.push_back(notice->actions.front());
        }
        content.notice = std::move(notice);
        return monthCard(std::move(content), std::move(subtitle), std::move(actions));
    };

    const Vesk today =
        withCounts(days.monthStart, days.today,
                   {event("a", "Launch week", days.today, days.day(1), true, "#AF52DE"),
                    event("b", "Standup", days.day(0, 36000), days.day(0, 36900), false, "#0A84FF",
                          "https://meet.google.com/abc-defg-hij"),
                    event("c", "Design review", days.day(0, 50400), days.day(0, 54000), false, "#FF9F0A")});
    const Vesk otherDay =
        withCounts(days.monthStart, days.day(6),
                   {event("d", "Flight to Lisbon", days.day(6, 27600), days.day(6, 36300), false, "#30D158"),
                    event("e", "Offsite dinner", days.day(6, 68400), days.day(6, 75600), false, "#FF9F0A")});
    const Vesk quietDay = withCounts(days.monthStart, days.day(2), {});
    const Vesk busyCard = withCounts(days.monthStart, days.today, busyDay(days));
    const Vesk nextMonth = withCounts(days.nextMonthStart, days.nextMonthStart, {});
    const Vesk datesOnly = unread(std::nullopt);
    const Vesk asking = unread(CalendarPayloads::notice(CalendarPayloads::Access::notAsked));
    const Vesk refused = unread(CalendarPayloads::notice(CalendarPayloads::Access::off));
    const VeskSource music{"builtin.nowplaying", "Now Playing", "music.note", std::nullopt};
    const Vesk song = sceneCard(LayoutFixtures::song(now), music, now);
    const Vesk noMeetings =
        sceneCard(CalendarPayloads::clear(std::nullopt).payload(calendarSource.id, 1, now), calendarSource, now);

    const auto layout = [](std::vector<EarItem> right, std::vector<PanelItem> panel, bool tray) {
        NotchLayout made;
        made.right = std::move(right);
        made.panel = std::move(panel);
        if (tray) made.tools = LayoutFixtures::trayIDs();
        return made;
    };
    const std::string calendarKey = calendarSource.id;
    const NotchLayout ear = layout({{calendarKey, EarRule::Always, ChipStyle::IconAndValue}}, {}, false);
    const NotchLayout rows = layout({}, {{music.id, PanelSize::Row, {}}, {calendarKey, PanelSize::Row, {}}}, true);
    const NotchLayout cardLayout =
        layout({}, {{music.id, PanelSize::Row, {}}, {calendarKey, PanelSize::Card, {}}}, true);
    const NotchLayout tiles = layout({}, {{calendarKey, PanelSize::Tile, {}}, {music.id, PanelSize::Tile, {}}}, true);

    std::vector<Scenario> scenes;
    const auto add = [&](std::string name, Kind kind, std::vector<Vesk> cards, const NotchLayout& layout) {
        scenes.emplace_back(std::move(name), kind, std::move(cards)).layout = layout;
    };
    // The panel opens on the card's detail page.
    const auto addOpen = [&](std::string name, const Vesk& card) {
        Scenario& scene = scenes.emplace_back(std::move(name), Kind::expanded, std::vector<Vesk>{song, card});
        scene.layout = rows;
        scene.configureModel = [id = card.id()](NotchViewModel& model) {
            model.changePanel([&](NotchPanelState& state) { state.openVeskID = id; });
        };
    };
    add("M01-month-ear", Kind::compact, {today}, ear);
    add("M1x-month-row", Kind::expanded, {song, today}, rows);
    add("M2x-month-card", Kind::expanded, {song, today}, cardLayout);
    add("M2x-month-card-other-day", Kind::expanded, {song, otherDay}, cardLayout);
    add("M2x-month-card-quiet-day", Kind::expanded, {song, quietDay}, cardLayout);
    add("M2x-month-tile", Kind::expanded, {today, song}, tiles);
    addOpen("M3x-month-open", today);
    addOpen("M3x-month-open-ahead", nextMonth);
    add("M4x-month-card-busy", Kind::expanded, {song, busyCard}, cardLayout);
    addOpen("M4x-month-open-busy", busyCard);
    add("M4x-month-row-busy", Kind::expanded, {song, busyCard}, rows);
    add("M5x-month-card-dates-only", Kind::expanded, {song, datesOnly}, cardLayout);
    add("M5x-month-row-dates-only", Kind::expanded, {song, datesOnly}, rows);
    addOpen("M5x-month-open-dates-only", datesOnly);
    add("M5x-month-tile-dates-only", Kind::expanded, {datesOnly, song}, tiles);
    add("M6x-month-card-asking", Kind::expanded, {song, asking}, cardLayout);
    add("M6x-month-row-asking", Kind::expanded, {song, asking}, rows);
    addOpen("M6x-month-open-asking", asking);
    add("M6x-month-tile-asking", Kind::expanded, {asking, song}, tiles);
    add("M6x-month-card-refused", Kind::expanded, {song, refused}, cardLayout);
    add("M7x-month-card-with-next", Kind::expanded, {song, today, noMeetings}, cardLayout);
    add("M7x-month-rows-with-next", Kind::expanded, {song, today, noMeetings}, rows);
    return scenes;
}

}  // namespace nimbril::MonthScenarios
