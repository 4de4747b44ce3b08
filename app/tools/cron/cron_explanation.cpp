#include "app/tools/cron/cron_explanation.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "app/base/icu_calendar.h"

namespace nimbril::CronExplanation {
namespace {

icu::Locale explanationLocale(std::string_view locale) {
    return locale.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(locale).c_str());
}

std::string explanationUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string twoDigitMinute(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

bool isContiguous(const std::set<int>& values) {
    return !values.empty() && *values.rbegin() - *values.begin() + 1 == static_cast<int>(values.size());
}

// Stand-alone weekday (0 is Sunday) and month (0 is January) names of the locale's calendar.
struct CalendarNames {
    std::vector<std::string> weekdays;
    std::vector<std::string> months;

    explicit CalendarNames(std::string_view locale) {
        UErrorCode status = U_ZERO_ERROR;
        icu::DateFormatSymbols symbols(explanationLocale(locale), status);
        int32_t count = 0;
        const icu::UnicodeString* days =
            U_SUCCESS(status)
                ? symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE)
                : nullptr;
        static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
        for (int day = 0; day < 7; ++day)
            weekdays.push_back(days && count > day + 1 ? explanationUtf8(days[day + 1]) : kDays[day]);
        const icu::UnicodeString* names =
            U_SUCCESS(status)
                ? symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE)
                : nullptr;
        static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
        for (int month = 0; month < 12; ++month)
            months.push_back(names && count > month ? explanationUtf8(names[month]) : kMonths[month]);
    }
};

std::string withinHour(const std::set<int>& minutes) {
    if (minutes.size() == 60) return "Every minute";
    if (const auto every = step(minutes, 0, 59)) return "Every " + std::to_string(*every) + " minutes";
    std::vector<std::string> marks;
    for (int minute : minutes) marks.push_back(":" + twoDigitMinute(minute));
    return "At " + list(marks);
}

std::string timePhrase(const CronExpression& e, std::string_view locale) {
    const std::set<int>& M = e.minutes;
    const std::set<int>& H = e.hours;
    const std::size_t m = M.size();
    const std::size_t h = H.size();
    const auto minuteStep = step(M, 0, 59);
    const auto hourStep = step(H, 0, 23);
    if (h == 24) {
        if (m == 60 || minuteStep) return withinHour(M);
        if (M == std::set<int>{0}) return "Every hour, on the hour";
        if (m == 1) return "Every hour at " + std::to_string(*M.begin()) + " minutes past";
        std::vector<std::string> marks;
        for (int minute : M) marks.push_back(":" + twoDigitMinute(minute));
        return "Every hour at " + list(marks);
    }
    if (hourStep && m == 1) {
        const std::string every = "Every " + std::to_string(*hourStep) + " hours";
        return *M.begin() == 0 ? every + ", on the hour"
                               : every + " at " + std::to_string(*M.begin()) + " minutes past";
    }
    if (m != 60 && m * h <= (m == 1 ? 6u : 4u)) {
        std::vector<std::string> times;
        for (int hour : H)
            for (int minute : M) times.push_back(clock(hour, minute, locale));
        return "At " + list(times);
    }
    if (isContiguous(H)) {
        const std::string range =
            "from " + clock(*H.begin(), *M.begin(), locale) + " to " + clock(*H.rbegin(), *M.rbegin(), locale);
        return m == 1 ? "Every hour " + range : withinHour(M) + " " + range;
    }
    std::vector<std::string> hours;
    for (int hour : H) hours.push_back(clock(hour, 0, locale));
    return withinHour(M) + " during the " + list(hours) + " hours";
}

std::string weekdayText(const std::set<int>& days, const CalendarNames& names) {
    if (days == std::set<int>{1, 2, 3, 4, 5}) return "Monday to Friday";
    if (days == std::set<int>{0, 6}) return "on weekends";
    if (days.size() == 1) return "on " + names.weekdays[*days.begin()] + "s";
    if (days.size() >= 3 && isContiguous(days))
        return names.weekdays[*days.begin()] + " to " + names.weekdays[*days.rbegin()];
    std::vector<std::string> named;
    for (int day : days) named.push_back(names.weekdays[day]);
    return "on " + list(named);
}

std::string monthDayText(const CronExpression& e, const CalendarNames& names, std::string_view locale) {
    const std::set<int>& days = e.daysOfMonth;
    if (days.size() == 1 && e.months.size() == 1)
        return "on " + names.months[*e.months.begin() - 1] + " " + std::to_string(*days.begin());
    if (const auto every = step(days, 1, 31))
        return *every == 2 ? "on odd-numbered days" : "every " + std::to_string(*every) + " days from the 1st";
    if (days.size() >= 3 && isContiguous(days))
        return "on the " + ordinal(*days.begin(), locale) + " to the " + ordinal(*days.rbegin(), locale) +
               " of the month";
    std::vector<std::string> ordinals;
    for (int day : days) ordinals.push_back(ordinal(day, locale));
    return "on the " + list(ordinals) + " of the month";
}

std::string dayPhrase(const CronExpression& e, const CalendarNames& names, std::string_view locale) {
    if (!e.restrictsDayOfMonth && !e.restrictsDayOfWeek)
        return e.hours.size() == 24 || step(e.hours, 0, 23) ? "" : "every day";
    if (!e.restrictsDayOfMonth) {
        const std::string text = weekdayText(e.daysOfWeek, names);
        return text.starts_with("on") ? text : ", " + text;
    }
    if (!e.restrictsDayOfWeek) return monthDayText(e, names, locale);
    const std::string weekdays = weekdayText(e.daysOfWeek, names);
    return monthDayText(e, names, locale) + " or " + (weekdays == "Monday to Friday" ? "on weekdays" : weekdays);
}

std::string monthPhrase(const CronExpression& e, const CalendarNames& names) {
    if (e.months.size() == 12) return "";
    if (e.restrictsDayOfMonth && !e.restrictsDayOfWeek && e.months.size() == 1 && e.daysOfMonth.size() == 1) return "";
    if (e.months.size() >= 3 && isContiguous(e.months))
        return "from " + names.months[*e.months.begin() - 1] + " to " + names.months[*e.months.rbegin() - 1];
    std::vector<std::string> named;
    for (int month : e.months) named.push_back(names.months[month - 1]);
    return "in " + list(named);
}

}  // namespace

std::string sentence(const CronExpression& expression, std::string_view locale) {
    if (expression.isReboot) return "Once, when the machine starts";
    if (expression.minutes.empty() || expression.hours.empty() || expression.months.empty()) return "";
    const CalendarNames names(locale);
    std::string text = timePhrase(expression, locale);
    const std::string day = dayPhrase(expression, names, locale);
    if (!day.empty()) text += day.starts_with(',') ? day : " " + day;
    const std::string month = monthPhrase(expression, names);
    if (!month.empty()) text += " " + month;
    return text;
}

std::optional<int> step(const std::set<int>& values, int low, int high) {
    if (values.size() < 2 || *values.begin() != low) return std::nullopt;
    const int s = *std::next(values.begin()) - *values.begin();
    if (s < 2) return std::nullopt;
    std::set<int> every;
    for (int v = low; v <= high; v += s) every.insert(v);
    return every == values ? std::optional<int>(s) : std::nullopt;
}

std::string list(const std::vector<std::string>& items) {
    if (items.empty()) return "";
    if (items.size() == 1) return items.front();
    if (items.size() == 2) return items[0] + " and " + items[1];
    std::string text;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) text += items[i] + ", ";
    return text + "and " + items.back();
}

std::string clock(int hour, int minute, std::string_view locale) {
    if (minute == 0 && hour == 0) return "midnight";
    if (minute == 0 && hour == 12) return "noon";
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, explanationLocale(locale)));
    if (!format) return twoDigitMinute(hour) + ":" + twoDigitMinute(minute);
    format->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/GMT"));
    icu::UnicodeString out;
    format->format(toUDate(hour * 3600.0 + minute * 60.0), out);
    out.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), icu::UnicodeString(static_cast<UChar>(' ')));
    return explanationUtf8(out);
}

std::string ordinal(int number, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat format(icu::URBNF_ORDINAL, explanationLocale(locale), status);
    if (U_FAILURE(status)) return std::to_string(number);
    icu::UnicodeString out;
    format.format(static_cast<int32_t>(number), out);
    return out.isEmpty() ? std::to_string(number) : explanationUtf8(out);
}

}  // namespace nimbril::CronExplanation
