#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/model/calendar.h"
#include "app/model/month_content.h"

namespace nimbril::MonthCells {

// One day of the month grid as it is drawn.
struct DayCell {
    std::string key;
    int day = 0;
    bool inMonth = false;
    bool isToday = false;     // the key is `today`, as text
    bool isSelected = false;  // the key is `selected`, and the card is not dates only
    std::int64_t count = 0;   // events on the day; a dot shows for one or more
    std::string number;       // the day as the locale writes it
    std::string spoken;       // "5", "5, 1 event", "April 2, 12 events"

    bool operator==(const DayCell&) const = default;
};

// The grid's rows, first column `firstWeekday`; no rows when `month` does not read.
std::vector<std::vector<DayCell>> grid(const MonthContent& content, const Calendar& calendar);

// The spoken name of a day cell: the day's name ("5"; a day of another month with its month,
// "April 2") and its events.
std::string spokenDay(const std::string& day, std::int64_t count);

// One day of the row's week strip.
struct StripDay {
    std::string key;
    std::string letter;  // the very short stand-alone weekday name
    bool isToday = false;
    bool hasEvents = false;

    bool operator==(const StripDay&) const = default;
};

// The week that holds today, from its first weekday (`firstWeekday`); empty when `today`
// does not read. Neither the shown month nor the selection moves it.
std::vector<StripDay> thisWeek(const MonthContent& content, const Calendar& calendar);

}  // namespace nimbril::MonthCells
