#include "app/render/layouts/month/month_cells.h"

#include <algorithm>

#include "app/design/formatting.h"

namespace nimbril::MonthCells {

namespace {

std::int64_t countOn(const MonthContent& content, const std::string& key) {
    const auto found = content.counts.find(key);
    return found == content.counts.end() ? 0 : found->second;
}

}  // namespace

std::string spokenDay(int day, std::int64_t count) {
    const std::string number = std::to_string(day);
    if (count == 0) return number;
    if (count == 1) return number + ", 1 event";
    return number + ", " + std::to_string(count) + " events";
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
            cell.spoken = spokenDay(day.day, cell.count);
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
