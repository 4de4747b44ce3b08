#include <cmath>
#include <memory>
#include <set>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include "app/design/formatting.h"
#include "app/tools/units/time_zone_conversion.h"
#include "app/tools/units/time_zone_places.h"

namespace nimbril::TimeZoneConversion {
namespace {

constexpr const char* kDefaultCities[] = {"America/Los_Angeles", "America/New_York", "Europe/London",
                                          "Europe/Berlin",       "Asia/Kolkata",     "Asia/Singapore",
                                          "Asia/Tokyo",          "Australia/Sydney"};

std::unique_ptr<icu::GregorianCalendar> calendarIn(const std::string& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)), status);
    if (U_FAILURE(status)) return nullptr;
    return calendar;
}

struct Day {
    int32_t year = 0, month = 0, date = 0;
    friend bool operator==(const Day&, const Day&) = default;
};

std::optional<Day> dayOf(double instant, const std::string& zone) {
    auto calendar = calendarIn(zone);
    if (!calendar) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(instant * 1000.0, status);
    const Day day{calendar->get(UCAL_YEAR, status), calendar->get(UCAL_MONTH, status),
                  calendar->get(UCAL_DATE, status)};
    if (U_FAILURE(status)) return std::nullopt;
    return day;
}

// The hour and minute on the zone's clock on its current day; the calendar settles a wall time
// that a daylight-saving change skips or repeats.
std::optional<double> wallTime(double now, const std::string& zone, int hour, int minute) {
    auto calendar = calendarIn(zone);
    if (!calendar) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(now * 1000.0, status);
    // The date fields stay those of `now` in the zone; only the time of day changes.
    calendar->set(UCAL_HOUR_OF_DAY, hour);
    calendar->set(UCAL_MINUTE, minute);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const UDate at = calendar->getTime(status);
    if (U_FAILURE(status) || !std::isfinite(at)) return std::nullopt;
    return at / 1000.0;
}

Place localPlace(const std::string& here) { return {here == "GMT" ? "UTC" : cityName(here), here}; }

}  // namespace

Result resolve(const Query& query, double now, const std::string& here) {
    const Place local = localPlace(here);
    Result result;
    result.source = query.source.value_or(local);
    result.instant = now;
    if (query.hour) result.instant = wallTime(now, result.source.zone, *query.hour, query.minute).value_or(now);
    if (query.target)
        result.headline = *query.target;
    else
        result.headline = result.source.zone == here ? result.source : local;

    std::set<std::string> shown{result.headline.zone};
    if (query.source) shown.insert(query.source->zone);
    std::vector<Place> candidates{local};
    for (const char* zone : kDefaultCities)
        if (isKnownZone(zone)) candidates.push_back({aliasName(zone).value_or(cityName(zone)), zone});
    for (Place& candidate : candidates)
        if (shown.insert(candidate.zone).second) result.others.push_back(std::move(candidate));
    return result;
}

std::string clock(double instant, const std::string& zone, const icu::Locale& locale) {
    return Formatting::clock(instant, zone, locale.getName());
}

std::string weekdayAndDate(double instant, const std::string& zone, const icu::Locale& locale) {
    return Formatting::withSkeleton(instant, "EEEEdMMM", zone, locale.getName());
}

std::optional<std::string> dayMarker(double instant, const std::string& zone, const std::string& reference,
                                     const icu::Locale& locale) {
    const auto there = dayOf(instant, zone);
    const auto here = dayOf(instant, reference);
    if (!there || !here || *there == *here) return std::nullopt;
    return Formatting::withSkeleton(instant, "EEE", zone, locale.getName());
}

}  // namespace nimbril::TimeZoneConversion
