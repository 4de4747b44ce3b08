#include "app/sources/builtins/calendar/calendar_month.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/design/formatting.h"
#include "app/sources/builtins/calendar/join_links.h"

namespace nimbril::CalendarMonth {
namespace {

bool sameMonth(double a, double b, const Calendar& calendar) {
    const auto x = calendar.day(a);
    const auto y = calendar.day(b);
    return x && y && x->year == y->year && x->month == y->month;
}

// The calendar's week that holds `instant`: its first day's start and the next week's.
std::optional<std::pair<double, double>> weekAround(double instant, const Calendar& calendar) {
    const auto day = calendar.day(instant);
    const auto start = calendar.startOfDay(instant);
    if (!day || !start) return std::nullopt;
    const int back = (day->weekday - calendar.firstWeekday() + 7) % 7;
    const auto first = calendar.addingDays(*start, -back);
    if (!first) return std::nullopt;
    const auto next = calendar.addingDays(*first, 7);
    if (!next) return std::nullopt;
    return std::make_pair(*first, *next);
}

VeskDraft draftFor(double now, const Calendar& calendar) {
    VeskDraft draft;
    draft.key = std::string(kMonthKey);
    draft.state = VeskState::Idle;
    draft.icon = "calendar";
    draft.title = Formatting::withSkeleton(now, "EEEEdMMMM", calendar.timeZoneId(), calendar.localeId());
    return draft;
}

// Adds one to each day the event touches within from..to.
void count(const CalendarEventRecord& event, double from, double to, const Calendar& calendar,
           std::map<std::string, std::int64_t>& counts) {
    double last = event.end - (event.isAllDay ? 1 : 60);
    if (last < event.start) last = event.start;
    auto cursor = calendar.startOfDay(std::max(event.start, from));
    while (cursor && *cursor <= last && *cursor < to) {
        ++counts[MonthContent::dayKey(*cursor, calendar)];
        cursor = calendar.addingDays(*cursor, 1);
    }
}

}  // namespace

std::string todaySubtitle(std::int64_t count) {
    if (count == 0) return "Nothing on today";
    if (count == 1) return "1 event today";
    return std::to_string(count) + " events today";
}

double startOfMonth(double instant, const Calendar& calendar) {
    if (const auto day = calendar.day(instant))
        if (const auto first = calendar.startOfDay(day->year, day->month, 1)) return *first;
    return calendar.startOfDay(instant).value_or(instant);
}

std::optional<std::string> hex(const std::optional<CalendarColor>& color) {
    if (!color) return std::nullopt;
    const auto part = [](double value) {
        if (std::isnan(value)) value = 0;
        return static_cast<int>(std::round(std::clamp(value, 0.0, 1.0) * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", part(color->red), part(color->green), part(color->blue));
    return std::string(text);
}

std::string secondsText(double seconds) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    if (error != std::errc()) return "0.0";
    std::string text(buffer, end);
    if (std::isfinite(seconds) && text.find('.') == std::string::npos) text += ".0";
    return text;
}

MonthEvent monthEvent(const CalendarEventRecord& record) {
    MonthEvent event;
    const std::string title = record.title.value_or("");
    event.id = record.id ? *record.id : title + "@" + secondsText(record.start);
    event.title = title.empty() ? "Untitled event" : title;
    event.start = record.start;
    event.end = record.end;
    event.isAllDay = record.isAllDay;
    event.color = hex(record.calendarColor);
    if (const auto join = JoinLinks::find(record.url, record.location, record.notes); join && join->isWeb())
        event.join = join->url;
    return event;
}

std::optional<VeskDraft> build(View& view, double now, const Calendar& calendar,
                               const std::optional<MonthNotice>& notice, const CalendarStore* store) {
    const auto todayStart = calendar.startOfDay(now);
    if (!todayStart) return std::nullopt;
    const double today = *todayStart;
    if (view.monthToday && *view.monthToday != today) {
        const double earlier = *view.monthToday;
        if (view.selectedDay && *view.selectedDay == earlier) view.selectedDay.reset();
        if (view.month && sameMonth(*view.month, earlier, calendar)) view.month.reset();
    }
    view.monthToday = today;
    const double month = view.month.value_or(startOfMonth(today, calendar));
    const double selected = view.selectedDay.value_or(today);

    MonthContent content;
    content.month = MonthContent::dayKey(month, calendar);
    content.today = MonthContent::dayKey(today, calendar);
    content.selected = MonthContent::dayKey(selected, calendar);
    content.firstWeekday = calendar.firstWeekday();
    content.datesOnly = store == nullptr;
    content.notice = notice;

    VeskDraft draft = draftFor(now, calendar);
    if (!store) {
        if (notice) {
            draft.subtitle = notice->text;
            if (!notice->actions.empty()) draft.actions.push_back(notice->actions.front());
        }
        draft.content = std::move(content);
        return draft;
    }

    const auto weeks = content.weeks(calendar);
    if (weeks.empty() || weeks.front().empty() || weeks.back().empty()) return std::nullopt;
    const auto gridStart = MonthContent::date(weeks.front().front().key, calendar);
    const auto lastDay = MonthContent::date(weeks.back().back().key, calendar);
    if (!gridStart || !lastDay) return std::nullopt;
    const auto gridEnd = calendar.addingDays(*lastDay, 1);
    const auto week = weekAround(today, calendar);
    if (!gridEnd || !week) return std::nullopt;
    const double selectedEnd = calendar.addingDays(selected, 1).value_or(selected);
    const double from = std::min({selected, week->first, *gridStart});
    const double to = std::max({selectedEnd, week->second, *gridEnd});

    std::vector<CalendarEventRecord> events = store->events(from, to);
    std::erase_if(events, [](const CalendarEventRecord& event) { return event.isCancelled; });
    for (const auto& event : events) count(event, from, to, calendar, content.counts);

    std::vector<CalendarEventRecord> agenda;
    for (const auto& event : events)
        if (event.start < selectedEnd && event.end > selected) agenda.push_back(event);
    std::stable_sort(agenda.begin(), agenda.end(), [](const CalendarEventRecord& a, const CalendarEventRecord& b) {
        if (a.isAllDay != b.isAllDay) return a.isAllDay;
        return a.start < b.start;
    });
    for (const auto& event : agenda) content.events.push_back(monthEvent(event));

    const auto todays = content.counts.find(content.today);
    draft.subtitle = todaySubtitle(todays == content.counts.end() ? 0 : todays->second);
    draft.actions.push_back(VeskAction::button("calendar", "Open Calendar", VeskAction::Role::Default, "calendar"));
    content.datesOnly = false;
    content.notice.reset();
    draft.content = std::move(content);
    return draft;
}

void page(View& view, int months, double now, const Calendar& calendar) {
    const double base = view.month.value_or(startOfMonth(now, calendar));
    view.month = calendar.addingMonths(base, months);
    if (!view.month)
        view.selectedDay.reset();
    else if (sameMonth(*view.month, now, calendar))
        view.selectedDay = calendar.startOfDay(now);
    else
        view.selectedDay = *view.month;
}

void backToToday(View& view) {
    view.month.reset();
    view.selectedDay.reset();
}

bool selectDay(View& view, std::string_view dayKey, const Calendar& calendar) {
    const auto day = MonthContent::date(dayKey, calendar);
    if (!day) return false;
    view.selectedDay = *day;
    view.month = startOfMonth(*day, calendar);
    return true;
}

}  // namespace nimbril::CalendarMonth
