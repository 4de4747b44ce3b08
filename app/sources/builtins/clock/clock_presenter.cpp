#include "app/sources/builtins/clock/clock_presenter.h"

#include "app/base/icu_calendar.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <unicode/basictz.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

namespace nimbril {
namespace {

constexpr double kDay = 86400;

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The zone an identifier names, or the local zone when the system cannot load it.
std::unique_ptr<icu::TimeZone> zoneOr(std::string_view identifier, std::string_view local) {
    for (const std::string_view id : {identifier, local}) {
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(unicode(id)));
        if (zone && *zone != icu::TimeZone::getUnknown()) return zone;
    }
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
}

bool loads(std::string_view identifier) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(unicode(identifier)));
    return zone && *zone != icu::TimeZone::getUnknown();
}

std::string zoneID(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    return utf8(zone.getID(id));
}

double secondsFromGMT(const icu::TimeZone& zone, double at) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    zone.getOffset(toUDate(at), false, raw, dst, status);
    return U_FAILURE(status) ? 0 : (raw + dst) / 1000.0;
}

std::unique_ptr<icu::Calendar> gregorianIn(const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(zone.clone(), icu::Locale("en_US@calendar=gregorian"), status));
    if (U_FAILURE(status) || !calendar) return nullptr;
    // A midnight that comes twice (clocks going back over it) starts the day at its first.
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    return calendar;
}

// The zone's long daylight or standard name at `at`, as the locale writes it; none without one.
std::optional<std::string> zoneName(const icu::TimeZone& zone, double at, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(locale, status));
    if (U_FAILURE(status) || !names) return std::nullopt;
    UErrorCode dstStatus = U_ZERO_ERROR;
    const bool daylight = zone.inDaylightTime(toUDate(at), dstStatus) && U_SUCCESS(dstStatus);
    icu::UnicodeString canonical;
    UBool isSystem = false;
    icu::TimeZone::getCanonicalID(unicode(zoneID(zone)), canonical, isSystem, status);
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString name;
    names->getDisplayName(canonical, daylight ? UTZNM_LONG_DAYLIGHT : UTZNM_LONG_STANDARD, toUDate(at), name);
    if (name.isBogus() || name.isEmpty()) return std::nullopt;
    return utf8(name);
}

// The next moment after `after` at `hour`:00:00 in the calendar's zone.
std::optional<double> nextHour(icu::Calendar& calendar, double after, int hour) {
    UErrorCode status = U_ZERO_ERROR;
    for (int days = 0; days <= 2; ++days) {
        calendar.setTime(toUDate(after), status);
        calendar.add(UCAL_DATE, days, status);
        calendar.set(UCAL_HOUR_OF_DAY, hour);
        calendar.set(UCAL_MINUTE, 0);
        calendar.set(UCAL_SECOND, 0);
        calendar.set(UCAL_MILLISECOND, 0);
        const double moment = fromUDate(calendar.getTime(status));
        if (U_FAILURE(status)) return std::nullopt;
        if (moment > after) return moment;
    }
    return std::nullopt;
}

std::optional<double> nextTransition(const icu::TimeZone& zone, double after) {
    const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(&zone);
    icu::TimeZoneTransition transition;
    if (basic == nullptr || !basic->getNextTransition(toUDate(after), false, transition)) return std::nullopt;
    return fromUDate(transition.getTime());
}

}  // namespace

ShownVesk ClockPresenter::vesk(const ClockPlaces::Place& place, double at) const {
    const auto zone = zoneOr(place.timeZone, local);
    const auto localZone = zoneOr(local, local);
    const std::string id = zoneID(*zone);
    ShownVesk card;
    card.state = VeskState::Idle;
    card.title = place.title;
    if (id == zoneID(*localZone)) {
        card.subtitle = "Local time";
    } else {
        card.subtitle = ClockPlaces::offsetText(secondsFromGMT(*zone, at) - secondsFromGMT(*localZone, at)) +
                        " \u00B7 " + dayText(id, at);
    }
    card.icon = isDaytime(id, at) ? "sun.max.fill" : "moon.fill";
    card.content = StatContent{TypedValue::clock(id), {}, {}, {}, {}};
    const icu::Locale names = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    if (auto name = zoneName(*zone, at, names)) card.facts.push_back({"Time zone", TypedValue::text(*name)});
    card.facts.push_back({"UTC offset", TypedValue::text(utcText(secondsFromGMT(*zone, at)))});
    card.short_ = place.short_;
    return card;
}

ShownVesk ClockPresenter::unknown(std::string_view text) const {
    ShownVesk card;
    card.state = VeskState::Idle;
    card.title = "Can\u2019t find \u201C" + std::string(text) + "\u201D";
    card.subtitle = "Try a city, or a zone like Europe/Paris.";
    card.icon = "globe";
    card.content = StatContent{TypedValue::text("\u2014"), {}, {}, {}, {}};
    return card;
}

std::string ClockPresenter::dayText(std::string_view zone, double at) const {
    const int days = dayOffset(zone, local, at);
    switch (days) {
        case -1:
            return "Yesterday";
        case 0:
            return "Today";
        case 1:
            return "Tomorrow";
        default:
            return (days > 0 ? "+" : "") + std::to_string(days) + " days";
    }
}

std::optional<double> ClockPresenter::nextChange(const std::vector<ClockPlaces::Place>& places, double after) const {
    if (!std::isfinite(after)) return std::nullopt;
    std::optional<double> earliest;
    const auto consider = [&](std::optional<double> moment) {
        if (moment && *moment > after && (!earliest || *moment < *earliest)) earliest = moment;
    };
    const auto watch = [&](const icu::TimeZone& zone, std::initializer_list<int> hours) {
        if (auto calendar = gregorianIn(zone))
            for (const int hour : hours) consider(nextHour(*calendar, after, hour));
        consider(nextTransition(zone, after));
    };
    for (const ClockPlaces::Place& place : places)
        if (loads(place.timeZone)) watch(*zoneOr(place.timeZone, local), {0, 6, 18});
    watch(*zoneOr(local, local), {0});
    return earliest;
}

int ClockPresenter::dayOffset(std::string_view zone, std::string_view localZone, double at) {
    const auto dayNumber = [at](const icu::TimeZone& in) -> std::optional<double> {
        auto calendar = gregorianIn(in);
        if (!calendar || !std::isfinite(at)) return std::nullopt;
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(toUDate(at), status);
        const int year = calendar->get(UCAL_YEAR, status);
        const int era = calendar->get(UCAL_ERA, status);
        const int month = calendar->get(UCAL_MONTH, status);
        const int day = calendar->get(UCAL_DATE, status);
        auto utc = gregorianIn(*icu::TimeZone::getGMT());
        if (U_FAILURE(status) || !utc) return std::nullopt;
        utc->clear();
        utc->set(UCAL_ERA, era);
        utc->set(year, month, day);
        const double start = fromUDate(utc->getTime(status));
        if (U_FAILURE(status)) return std::nullopt;
        return std::floor(start / kDay);
    };
    const auto there = dayNumber(*zoneOr(zone, localZone));
    const auto here = dayNumber(*zoneOr(localZone, localZone));
    if (!there || !here) return 0;
    return static_cast<int>(*there - *here);
}

std::string ClockPresenter::utcText(double secondsFromGMT) {
    if (!std::isfinite(secondsFromGMT)) return "UTC";
    const long long seconds = std::llround(std::clamp(secondsFromGMT, -kDay, kDay));
    if (seconds == 0) return "UTC";
    const long long a = seconds < 0 ? -seconds : seconds;
    std::string text = std::string("UTC") + (seconds > 0 ? "+" : "\u2212") + std::to_string(a / 3600);
    if ((a / 60) % 60 > 0) text += ":" + std::to_string((a / 60) % 60);
    return text;
}

bool ClockPresenter::isDaytime(std::string_view zone, double at) {
    auto calendar = gregorianIn(*zoneOr(zone, zone));
    if (!calendar || !std::isfinite(at)) return false;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(toUDate(at), status);
    const int hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    return U_SUCCESS(status) && hour >= 6 && hour <= 17;
}

}  // namespace nimbril
