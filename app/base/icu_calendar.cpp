#include "app/base/icu_calendar.h"

#include <string>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace nimbril {

std::unique_ptr<icu::Calendar> makeCalendar(std::string_view timeZoneId, std::string_view locale) {
    std::unique_ptr<icu::TimeZone> zone;
    if (!timeZoneId.empty()) {
        zone.reset(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
            icu::StringPiece(timeZoneId.data(), static_cast<int32_t>(timeZoneId.size())))));
        // ICU answers an unknown identifier with the "Etc/Unknown" zone.
        if (*zone == icu::TimeZone::getUnknown()) zone.reset();
    }
    if (!zone) zone.reset(icu::TimeZone::createDefault());

    const icu::Locale loc =
        locale.empty() ? icu::Locale::getDefault() : icu::Locale::createCanonical(std::string(locale).c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zone.release(), loc, status));
    if (U_FAILURE(status)) return nullptr;
    // Where clocks go back over midnight (Cuba, the Azores) a wall time comes twice; a day, and
    // any time set on it, begins at the first.
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    return calendar;
}

}  // namespace nimbril
