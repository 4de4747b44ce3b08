#pragma once

#include <string>

#include "app/model/calendar.h"
#include "app/model/month_content.h"

namespace nimbril::MonthTitles {

// The header of a month: its wide name, with the year only when it is not today's year
// ("March", "March 2027"); empty when `month` does not read as a day.
std::string monthTitle(const MonthContent& content, const Calendar& calendar);

// Whether the header offers "Today": the shown month is not today's (year and month compared
// as the keys' first seven characters).
bool showsTodayButton(const MonthContent& content);

// The agenda's heading for the selected day: "Today", "Tomorrow", else the written date
// ("Wednesday, Mar 5"); empty when the selected key does not read.
std::string dayTitle(const MonthContent& content, const Calendar& calendar);

// "All day", or the start and end as times of day joined by an en dash.
std::string eventTime(const MonthEvent& event, const Calendar& calendar);

// Today's day of the month as the locale writes a number; 0 when `today` does not read.
std::string todayGlance(const MonthContent& content, const Calendar& calendar);

}  // namespace nimbril::MonthTitles
