#include "app/render/layouts/month/month_cells.h"

#include <algorithm>

#include "app/design/formatting.h"

namespace nimbril::MonthCells {

namespace {

std::int64_t countOn(const MonthContent& content, const std::string& key) {
    const auto found = content.counts.find(key);
    return found == content.counts.end() ? 0 : found->second;
}

// A day of the month shown is told by its number; one of the month before or after also says
// its month, as the locale writes a day and month, so that the two 29ths of a grid differ.
std::string spokenName(const MonthDay& day, const Calendar& calendar) {
    const std::string number = std::to_string(day.day);
    if (day.inMonth) return number;
    const auto at = MonthContent::date(day.key, calendar);
    if (!at) return number;
    const std::string written = Formatting::withSkeleton(*at, "MMMMd", calendar.timeZoneId(), calendar.localeId());
    return written.empty() ? number : written;
}

}  // namespace

std::string spokenDay(const std::string& day, std::int64_t count) {
    if (count == 0) return day;
    if (count == 1) return day + ", 1 event";
    return day + ", " + std::to_string(count) + " events";
}

std::vector<std::vector<DayCell>> grid(const MonthContent& content, const Calendar& calendar) {
    std::vector<std::vector<DayCell>> rows;
    for (const auto& week : content.weeks(calendar)) {
        std::vector<DayCell>& row = rows.emplace_back();
        for (const MonthDay& day : week) {
            DayCell cell;
            cell.key = day.key;
            cell.day = day.day;
            cell.inMonth = day.inMonth;
            cell.isToday = day.key == content.today;
            cell.isSelected = !content.datesOnly && day.key == content.selected;
            cell.count = countOn(content, day.key);
            cell.number =
                Formatting::number(day.day, std::nullopt, 0, Formatting::Density::compact, calendar.localeId());
            cell.spoken = spokenDay(spokenName(day, calendar), cell.count);
            row.push_back(std::move(cell));
        }
    }
    return rows;
}

std::vector<StripDay> thisWeek(const MonthContent& content, const Calendar& calendar) {
    const int first = std::clamp(content.firstWeekday, 1, 7);
    Calendar weeks = calendar;
    weeks.setFirstWeekday(first);
    const auto today = MonthContent::date(content.today, weeks);
    const auto day = today ? weeks.day(*today) : std::nullopt;
    if (!day) return {};
    const auto start = weeks.addingDays(*today, -((day->weekday - first + 7) % 7));
    if (!start) return {};
    const std::vector<std::string> letters = weeks.veryShortWeekdaySymbols();
    std::vector<StripDay> strip;
    for (int offset = 0; offset < 7; ++offset) {
        const auto at = weeks.addingDays(*start, offset);
        const auto date = at ? weeks.day(*at) : std::nullopt;
        if (!date) continue;
        StripDay entry;
        entry.key = MonthContent::dayKey(*at, weeks);
        entry.letter = date->weekday >= 1 && date->weekday <= int(letters.size()) ? letters[date->weekday - 1] : "";
        entry.isToday = entry.key == content.today;
        entry.hasEvents = countOn(content, entry.key) > 0;
        strip.push_back(std::move(entry));
    }
    return strip;
}

}  // namespace nimbril::MonthCells
