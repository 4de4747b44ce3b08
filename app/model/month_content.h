#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/model/calendar.h"
#include "app/model/vesk_action.h"

namespace nimbril {

class JsonReader;
class JsonWriter;

// One event of a month card.
struct MonthEvent {
    std::string id;
    std::string title;
    double start = 0;
    double end = 0;
    bool isAllDay = false;
    std::optional<std::string> color;
    std::optional<std::string> join;

    friend bool operator==(const MonthEvent& a, const MonthEvent& b);
};

// A notice with at most two buttons, shown on a month card.
struct MonthNotice {
    MonthNotice(std::string text, std::optional<std::string> detail = std::nullopt,
                std::vector<VeskAction> actions = {});

    std::string text;
    std::optional<std::string> detail;
    std::vector<VeskAction> actions;

    friend bool operator==(const MonthNotice& a, const MonthNotice& b);
};

// A cell of the month grid.
struct MonthDay {
    std::string key;
    int day = 0;
    bool inMonth = false;

    bool operator==(const MonthDay&) const = default;
};

// The month layout: a calendar grid with today, dots for busy days, a selected day and its events.
// Days are named by day keys ("2026-02-01"), read in whichever calendar is given.
struct MonthContent {
    std::string month;  // the day key of the shown month's first day
    std::string today;
    std::string selected;
    std::map<std::string, int64_t> counts;
    std::vector<MonthEvent> events;
    int firstWeekday = 1;  // 1 Sunday ... 7 Saturday
    bool datesOnly = false;
    std::optional<MonthNotice> notice;

    // The start of the day a key names, or nothing when the key does not read.
    static std::optional<double> date(std::string_view dayKey, const Calendar& calendar);
    static std::string dayKey(double instant, const Calendar& calendar);

    // The grid: four to six rows of seven days, stepping by calendar days.
    std::vector<std::vector<MonthDay>> weeks(const Calendar& calendar) const;
    // The next month, without counts or events.
    std::optional<MonthContent> following(const Calendar& calendar) const;
    // The seven column headings, starting at `firstWeekday`.
    std::vector<std::string> weekdaySymbols(const Calendar& calendar) const;

    friend bool operator==(const MonthContent& a, const MonthContent& b);
};

MonthEvent readMonthEvent(JsonReader& reader, const nlohmann::json& value);
void writeMonthEvent(JsonWriter& writer, const MonthEvent& event);
MonthNotice readMonthNotice(JsonReader& reader, const nlohmann::json& value);
void writeMonthNotice(JsonWriter& writer, const MonthNotice& notice);
// A missing `firstWeekday` takes the reader settings' first weekday.
MonthContent readMonthContent(JsonReader& reader, const nlohmann::json& value);
void writeMonthContent(JsonWriter& writer, const MonthContent& content);

}  // namespace nimbril
