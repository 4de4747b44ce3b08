#include "app/render/layouts/month/month_titles.h"

#include "app/design/formatting.h"

namespace nimbril::MonthTitles {

namespace {

std::string written(double at, std::string_view skeleton, const Calendar& calendar) {
    return Formatting::withSkeleton(at, skeleton, calendar.timeZoneId(), calendar.localeId());
}

bool samePrefix(const std::string& a, const std::string& b, std::size_t length) {
    return a.substr(0, length) == b.substr(0, length);
}

}  // namespace

std::string monthTitle(const MonthContent& content, const Calendar& calendar) {
    const auto start = MonthContent::date(content.month, calendar);
    if (!start) return {};
    return written(*start, samePrefix(content.month, content.today, 4) ? "MMMM" : "yMMMM", calendar);
}

bool showsTodayButton(const MonthContent& content) { return !samePrefix(content.month, content.today, 7); }

std::string dayTitle(const MonthContent& content, const Calendar& calendar) {
    if (content.selected == content.today) return "Today";
    const auto selected = MonthContent::date(content.selected, calendar);
    if (!selected) return {};
    if (const auto today = MonthContent::date(content.today, calendar)) {
        const auto tomorrow = calendar.addingDays(*today, 1);
        if (tomorrow && calendar.isSameDay(*tomorrow, *selected)) return "Tomorrow";
    }
    return written(*selected, "EEEEMMMd", calendar);
}

std::string eventTime(const MonthEvent& event, const Calendar& calendar) {
    if (event.isAllDay) return "All day";
    const std::string zone = calendar.timeZoneId();
    return Formatting::clock(event.start, zone, calendar.localeId()) + " \u2013 " +
           Formatting::clock(event.end, zone, calendar.localeId());
}

std::string todayGlance(const MonthContent& content, const Calendar& calendar) {
    const auto today = MonthContent::date(content.today, calendar);
    const auto day = today ? calendar.day(*today) : std::nullopt;
    return Formatting::number(day ? day->day : 0, std::nullopt, 0, Formatting::Density::compact, calendar.localeId());
}

}  // namespace nimbril::MonthTitles
