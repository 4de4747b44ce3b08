#include "app/platform/calendar/eds_calendar_facts.h"

#include "app/base/ascii.h"

#include <charconv>

namespace nimbril {

CalendarSourceKind calendarSourceKind(std::string_view backendName) {
    if (backendName == "caldav" || backendName == "google") return CalendarSourceKind::calDAV;
    if (backendName == "microsoft365" || backendName == "ews") return CalendarSourceKind::exchange;
    if (backendName == "local") return CalendarSourceKind::local;
    if (backendName == "contacts") return CalendarSourceKind::birthdays;
    if (backendName == "webcal") return CalendarSourceKind::subscribed;
    return CalendarSourceKind::other;
}

std::optional<CalendarColor> calendarColorFromHex(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6) return std::nullopt;
    const std::size_t width = text.size() / 3;
    double parts[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view digits = text.substr(i * width, width);
        unsigned value = 0;  // unsigned, so a "-" is no digit
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        parts[i] = width == 1 ? value / 15.0 : value / 255.0;
    }
    return CalendarColor{parts[0], parts[1], parts[2]};
}

bool isOwnAddress(std::string_view attendee, std::string_view own) {
    if (own.empty()) return false;
    if (attendee.size() >= 7 && asciiEqualsIgnoringCase(attendee.substr(0, 7), "mailto:")) attendee.remove_prefix(7);
    return asciiEqualsIgnoringCase(attendee, own);
}

}  // namespace nimbril
