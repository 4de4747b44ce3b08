#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/design/rgba.h"
#include "app/model/month_content.h"
#include "app/model/store/vesk.h"
#include "app/model/vesk_action.h"

namespace nimbril::MonthAgenda {

// The built-in calendar's source id: its cards' more link sends "calendar".
inline constexpr std::string_view kCalendarSource = "builtin.calendar";

// How the selected day's events are cut: the lines shown and how many the more link stands for.
struct Cut {
    std::size_t shown = 0;
    std::size_t more = 0;

    bool operator==(const Cut&) const = default;
};
Cut cut(std::size_t events, std::size_t limit);

// "3 more in Calendar" for the calendar's own cards, "3 more" for any other.
std::string moreText(std::size_t count, bool inCalendar);
bool isCalendarCard(const Vesk& vesk);

// The colour bar of an event: its hex colour, else the secondary text colour.
Rgba eventColor(const MonthEvent& event);

// The actions the month views build on the spot: a step or a day pick (empty label), opening
// an event ("Show in Calendar") and opening the calendar ("Open Calendar").
VeskAction panelAction(std::string id);
VeskAction eventAction(const MonthEvent& event);
VeskAction calendarAction();

}  // namespace nimbril::MonthAgenda
