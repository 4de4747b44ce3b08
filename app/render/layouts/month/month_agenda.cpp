#include "app/render/layouts/month/month_agenda.h"

#include <algorithm>

#include "app/design/notch_palette.h"
#include "app/tools/kit/hex_color.h"

namespace nimbril::MonthAgenda {

Cut cut(std::size_t events, std::size_t limit) {
    const std::size_t shown = std::min(events, limit);
    return {shown, events - shown};
}

std::string moreText(std::size_t count, bool inCalendar) {
    return std::to_string(count) + (inCalendar ? " more in Calendar" : " more");
}

bool isCalendarCard(const Vesk& vesk) { return vesk.source.id == kCalendarSource; }

Rgba eventColor(const MonthEvent& event) {
    const auto color = event.color ? HexColor::fromHex(*event.color) : std::nullopt;
    if (!color) return NotchPalette::secondary;
    return {color->red, color->green, color->blue, color->opacity};
}

VeskAction panelAction(std::string id) { return VeskAction::button(std::move(id), ""); }

VeskAction eventAction(const MonthEvent& event) { return VeskAction::button("event:" + event.id, "Show in Calendar"); }

VeskAction calendarAction() { return VeskAction::button("calendar", "Open Calendar"); }

}  // namespace nimbril::MonthAgenda
