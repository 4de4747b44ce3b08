#include "app/tools/cron/cron_expression.h"

#include <array>
#include <charconv>
#include <climits>
#include <map>
#include <memory>
#include <optional>

#include <unicode/calendar.h>

#include "app/base/ascii.h"
#include "app/base/icu_calendar.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"

namespace nimbril {
namespace {

// About five years: long enough that a 29 February is always reached.
constexpr int kSearchedDays = 1'830;

struct CronFieldRule {
    const char* name;
    int low;
    int high;
    std::vector<std::string_view> names;
    int namesStart;
};

const std::array<CronFieldRule, 5>& cronFieldRules() {
    static const std::array<CronFieldRule, 5> kRules{{
        {"minute", 0, 59, {}, 0},
        {"hour", 0, 23, {}, 0},
        {"day of month", 1, 31, {}, 0},
        {"month", 1, 12, {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}, 1},
        {"day of week", 0, 7, {"sun", "mon", "tue", "wed", "thu", "fri", "sat"}, 0},
    }};
    return kRules;
}

const std::map<std::string, std::string, std::less<>>& cronMacros() {
    static const std::map<std::string, std::string, std::less<>> kMacros{
        {"@yearly", "0 0 1 1 *"}, {"@annually", "0 0 1 1 *"}, {"@monthly", "0 0 1 * *"}, {"@weekly", "0 0 * * 0"},
        {"@daily", "0 0 * * *"},  {"@midnight", "0 0 * * *"}, {"@hourly", "0 * * * *"},
    };
    return kMacros;
}

bool isWeekdayField(const CronFieldRule& rule) { return rule.high == 7; }

std::string cronQuoted(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

CronFailure unreadableCron(std::string_view text, const CronFieldRule& rule) {
    return {"Couldn\u2019t read " + cronQuoted(text) + " in the " + rule.name + " field."};
}

// ASCII digits with an optional leading sign, saturated far outside every field; none for any
// other text.
std::optional<long long> cronInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude > LLONG_MAX / 100 ? LLONG_MAX / 100 : magnitude * 10 + (c - '0');
    }
    return negative ? -magnitude : magnitude;
}

Result<int, CronFailure> cronValue(std::string_view text, const CronFieldRule& rule) {
    if (const auto number = cronInteger(text)) {
        if (*number >= rule.low && *number <= rule.high) return static_cast<int>(*number);
        // Seven is Sunday's second name; the person is told the plain week.
        const int shownHigh = isWeekdayField(rule) ? 6 : rule.high;
        // A number too long to hold is named as typed.
        const bool held = *number > -(LLONG_MAX / 100) && *number < LLONG_MAX / 100;
        return CronFailure{std::string("The ") + rule.name + " must be " + std::to_string(rule.low) + "\u2013" +
                           std::to_string(shownHigh) + "; " + (held ? std::to_string(*number) : std::string(text)) +
                           " is out of range."};
    }
    const std::string lower = asciiLowercased(text);
    for (std::size_t i = 0; i < rule.names.size(); ++i)
        if (lower == rule.names[i]) return static_cast<int>(i) + rule.namesStart;
    return unreadableCron(text, rule);
}

std::vector<std::string_view> cronPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

Result<void, CronFailure> readCronItem(std::string_view item, const CronFieldRule& rule, std::set<int>& into) {
    const std::vector<std::string_view> pieces = cronPieces(item, '/');
    if (pieces.size() > 2) return unreadableCron(item, rule);
    long long step = 1;
    if (pieces.size() == 2) {
        const auto number = cronInteger(pieces[1]);
        if (!number)
            return CronFailure{"The step in " + cronQuoted(pieces[1]) + " (" + rule.name + ") must be a number."};
        if (*number <= 0)
            return CronFailure{std::string("A step of 0 in the ") + rule.name + " field never moves forward."};
        step = *number;
    }
    const std::string_view base = pieces[0];
    int low = 0;
    int high = 0;
    if (base == "*" || base == "?") {
        low = rule.low;
        high = isWeekdayField(rule) ? 6 : rule.high;
    } else if (const std::size_t dash = base.find('-'); dash != std::string_view::npos && dash > 0) {
        auto first = cronValue(base.substr(0, dash), rule);
        if (!first.ok()) return first.error();
        auto last = cronValue(base.substr(dash + 1), rule);
        if (!last.ok()) return last.error();
        low = *first;
        high = *last;
        if (high < low)
            return CronFailure{std::string(base) + " in the " + rule.name + " field runs backwards; write it as " +
                               std::to_string(high) + "-" + std::to_string(low) + "?"};
    } else {
        auto single = cronValue(base, rule);
        if (!single.ok()) return single.error();
        low = *single;
        high = pieces.size() == 2 ? rule.high : low;
    }
    for (long long v = low; v <= high; v += step) into.insert(static_cast<int>(v));
    return {};
}

Result<std::set<int>, CronFailure> readCronField(std::string_view field, const CronFieldRule& rule) {
    std::set<int> values;
    for (std::string_view item : cronPieces(field, ',')) {
        if (item.empty())
            return CronFailure{std::string("The ") + rule.name + " field has an empty item between commas."};
        if (auto read = readCronItem(item, rule, values); !read.ok()) return read.error();
    }
    return values;
}

std::vector<std::string_view> cronFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t c = decodeUtf8(text, pos);
        const bool space = c != kInvalidCodePoint && isWhiteSpace(c);
        if (space && start != std::string_view::npos) {
            fields.push_back(text.substr(start, at - start));
            start = std::string_view::npos;
        } else if (!space && start == std::string_view::npos) {
            start = at;
        }
    }
    if (start != std::string_view::npos) fields.push_back(text.substr(start));
    return fields;
}

}  // namespace

Result<CronExpression, CronFailure> CronExpression::parse(std::string_view text) {
    const std::string_view trimmed = trimmedWhiteSpace(text);
    const std::string lower = asciiLowercased(trimmed);
    if (lower == "@reboot") {
        CronExpression reboot;
        reboot.isReboot = true;
        return reboot;
    }
    if (lower.starts_with('@')) {
        const auto macro = cronMacros().find(lower);
        if (macro == cronMacros().end())
            return CronFailure{std::string(trimmed) +
                               " isn\u2019t a cron macro. Try @hourly, @daily, @weekly, @monthly or @yearly."};
        return parse(macro->second);
    }
    const std::vector<std::string_view> fields = cronFields(trimmed);
    const std::string count = std::to_string(fields.size());
    if (fields.size() == 6 || fields.size() == 7)
        return CronFailure{"This has " + count +
                           " fields. Standard cron has 5 (minute hour day month weekday); remove the seconds or "
                           "year field."};
    if (fields.size() != 5)
        return CronFailure{"Cron needs 5 fields (minute hour day month weekday); this has " + count + "."};

    std::array<std::set<int>, 5> sets;
    for (std::size_t i = 0; i < 5; ++i) {
        auto read = readCronField(fields[i], cronFieldRules()[i]);
        if (!read.ok()) return read.error();
        sets[i] = std::move(read).value();
    }
    CronExpression expression;
    expression.minutes = std::move(sets[0]);
    expression.hours = std::move(sets[1]);
    expression.daysOfMonth = std::move(sets[2]);
    expression.months = std::move(sets[3]);
    for (int day : sets[4]) expression.daysOfWeek.insert(day == 7 ? 0 : day);
    expression.restrictsDayOfMonth = fields[2] != "*" && fields[2] != "?";
    expression.restrictsDayOfWeek = fields[4] != "*" && fields[4] != "?";
    return expression;
}

std::vector<double> CronExpression::nextRuns(double after, int count, const icu::Calendar& calendar) const {
    std::vector<double> runs;
    if (isReboot || count < 1 || minutes.empty() || hours.empty()) return runs;
    // The day is walked at noon, which every zone's day has; candidates are built on a second copy.
    std::unique_ptr<icu::Calendar> day(calendar.clone());
    std::unique_ptr<icu::Calendar> moment(calendar.clone());
    if (!day || !moment) return runs;
    UErrorCode status = U_ZERO_ERROR;
    day->setTime(toUDate(after), status);
    day->set(UCAL_HOUR_OF_DAY, 12);
    day->set(UCAL_MINUTE, 0);
    day->set(UCAL_SECOND, 0);
    day->set(UCAL_MILLISECOND, 0);
    if (U_FAILURE(status)) return runs;
    const double afterMilliseconds = toUDate(after);

    for (int examined = 0; examined < kSearchedDays; ++examined) {
        status = U_ZERO_ERROR;
        const int year = day->get(UCAL_EXTENDED_YEAR, status);
        const int month = day->get(UCAL_MONTH, status) + 1;
        const int date = day->get(UCAL_DATE, status);
        const int weekday = day->get(UCAL_DAY_OF_WEEK, status) - UCAL_SUNDAY;
        if (U_SUCCESS(status) && months.contains(month)) {
            const bool byDate = daysOfMonth.contains(date);
            const bool byWeekday = daysOfWeek.contains(weekday);
            const bool matches = restrictsDayOfMonth && restrictsDayOfWeek ? byDate || byWeekday
                                 : restrictsDayOfMonth                     ? byDate
                                 : restrictsDayOfWeek                      ? byWeekday
                                                                           : true;
            if (matches) {
                for (int hour : hours)
                    for (int minute : minutes) {
                        status = U_ZERO_ERROR;
                        moment->clear();
                        moment->set(UCAL_EXTENDED_YEAR, year);
                        moment->set(UCAL_MONTH, month - 1);
                        moment->set(UCAL_DATE, date);
                        moment->set(UCAL_HOUR_OF_DAY, hour);
                        moment->set(UCAL_MINUTE, minute);
                        const UDate built = moment->getTime(status);
                        if (U_FAILURE(status) || built <= afterMilliseconds) continue;
                        // A wall time in a daylight-saving gap comes back as another hour.
                        if (moment->get(UCAL_HOUR_OF_DAY, status) != hour || U_FAILURE(status)) continue;
                        runs.push_back(fromUDate(built));
                        if (static_cast<int>(runs.size()) == count) return runs;
                    }
            }
        }
        status = U_ZERO_ERROR;
        day->add(UCAL_DATE, 1, status);
        if (U_FAILURE(status)) return runs;
    }
    return runs;
}

}  // namespace nimbril
