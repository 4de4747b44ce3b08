#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/calendar.h"
#include "app/model/month_content.h"
#include "app/platform/calendar/calendar_store.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::CalendarMonth {

// The calendar's "month" card: a month grid with a count on each busy day, one day's agenda,
// or a notice instead of events, and the paging between months. Pure over the given moment and
// calendar; the events come from the store passed in.

inline constexpr std::string_view kMonthKey = "month";

// Which month is on display and which day is selected; absent fields follow today.
struct View {
    std::optional<double> month;        // the first moment of the month on display
    std::optional<double> selectedDay;  // the start of the selected day
    std::optional<double> monthToday;   // the day that was today at the last build
    friend bool operator==(const View&, const View&) = default;
};

// The card for the month on display at `now`. Without a store it shows dates only, with the
// notice when one is given; with a store it counts and lists that store's events. Releases a
// selection or month that followed an earlier today (so it follows today again) and records
// today in `view`. None when a date of the window cannot be computed: the card stays as it was.
std::optional<VeskDraft> build(View& view, double now, const Calendar& calendar,
                               const std::optional<MonthNotice>& notice, const CalendarStore* store);

// "month.previous" (-1) and "month.next" (+1).
void page(View& view, int months, double now, const Calendar& calendar);
// "month.today".
void backToToday(View& view);
// "day:<key>": false, changing nothing, when the key does not read.
bool selectDay(View& view, std::string_view dayKey, const Calendar& calendar);

// The card's subtitle for the number of today's events: "Nothing on today", "1 event today",
// "3 events today".
std::string todaySubtitle(std::int64_t count);
// The first moment of the month that holds `instant`; the start of its day when that cannot be made.
double startOfMonth(double instant, const Calendar& calendar);
// "#RRGGBB" of a colour, each part clamped to 0...1; none without a colour.
std::optional<std::string> hex(const std::optional<CalendarColor>& color);
// A store event as the agenda shows it.
MonthEvent monthEvent(const CalendarEventRecord& record);
// Seconds written the way a 64-bit floating-point number writes itself: whole ones end in ".0".
std::string secondsText(double seconds);

}  // namespace nimbril::CalendarMonth
