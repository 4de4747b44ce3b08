#pragma once

#include <optional>
#include <string_view>

#include "app/platform/calendar/calendar_store.h"

namespace nimbril {

// How Evolution Data Server's own words read as the calendar store's.

// The account kind of a calendar's backend: "caldav" and "google" sync over CalDAV,
// "microsoft365" and "ews" with Exchange; "local", "contacts" (birthdays) and "webcal" do not sync.
CalendarSourceKind calendarSourceKind(std::string_view backendName);
// A calendar colour as the data server keeps it, "#rgb" or "#rrggbb"; none for anything else.
std::optional<CalendarColor> calendarColorFromHex(std::string_view text);
// Whether `attendee` ("mailto:Ann@Example.org") is the address `own` (lower case, without "mailto:").
bool isOwnAddress(std::string_view attendee, std::string_view own);

}  // namespace nimbril
