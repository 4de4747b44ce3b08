#pragma once
// Moments written as wall-clock times in a zone, and the ICU defaults pinned for one test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/base/icu_calendar.h"

namespace nimbril::testing {

// Seconds since 1970 of a wall-clock time in `zone` (the earlier of a repeated time).
inline double wallClock(const std::string& zone, int year, int month, int day, int hour, int minute, int second = 0) {
    std::unique_ptr<icu::Calendar> calendar = makeCalendar(zone, "en_US");
    calendar->clear();
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->set(year, month - 1, day, hour, minute, second);
    UErrorCode status = U_ZERO_ERROR;
    const double ms = calendar->getTime(status);
    EXPECT_TRUE(U_SUCCESS(status));
    return ms / 1000;
}

// Sets ICU's default locale and time zone while it lives, then puts the previous ones back.
class PinnedLocale {
public:
    PinnedLocale(const char* locale, const char* zone)
        : m_locale(icu::Locale::getDefault()), m_zone(icu::TimeZone::createDefault()) {
        set(locale, zone);
    }
    ~PinnedLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(m_locale, status);
        icu::TimeZone::adoptDefault(m_zone.release());
    }
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;

    // The id of ICU's default time zone, to check that a pin took.
    static std::string defaultZone() {
        icu::UnicodeString zone;
        std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault())->getID(zone);
        std::string id;
        zone.toUTF8String(id);
        return id;
    }

    static void set(const char* locale, const char* zone) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone));
    }

private:
    icu::Locale m_locale;
    std::unique_ptr<icu::TimeZone> m_zone;
};

}  // namespace nimbril::testing
