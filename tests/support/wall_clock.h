#pragma once
// Moments written as wall-clock times in a zone, and the ICU defaults pinned for one test.

#include "tests/support/pinned_locale.h"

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

}  // namespace nimbril::testing
