#include "app/tools/cron/cron_tool.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/unistr.h>

#include "app/base/icu_calendar.h"
#include "app/base/text_trim.h"
#include "app/platform/clock.h"
#include "app/tools/cron/cron_explanation.h"
#include "app/tools/cron/cron_expression.h"
#include "app/tools/cron/cron_run_distance.h"

namespace nimbril {
namespace {

constexpr int kShownRuns = 5;

icu::Locale cronLocale(std::string_view locale) {
    return locale.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(locale).c_str());
}

std::string cronUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string zoneID(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    return cronUtf8(id);
}

// The heading's name of a zone: "UTC" for the zone at offset zero, else its generic name in the
// locale ("Central European Time"), else its identifier.
std::string zoneName(const icu::TimeZone& zone, double now, std::string_view locale) {
    icu::UnicodeString id;
    zone.getID(id);
    icu::UnicodeString canonical;
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone::getCanonicalID(id, canonical, status);
    if (U_SUCCESS(status) && (canonical == u"Etc/UTC" || canonical == u"Etc/GMT")) return "UTC";
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(cronLocale(locale), status));
    if (U_SUCCESS(status) && names) {
        icu::UnicodeString name;
        names->getDisplayName(U_SUCCESS(status) && !canonical.isEmpty() ? canonical : id, UTZNM_LONG_GENERIC,
                              toUDate(now), name);
        if (!name.isBogus() && !name.isEmpty()) return cronUtf8(name);
    }
    return zoneID(zone);
}

std::unique_ptr<icu::DateFormat> skeletonFormat(const char16_t* skeleton, const icu::Calendar& calendar,
                                                std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale loc = cronLocale(locale);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(loc, status));
    if (U_FAILURE(status)) return nullptr;
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status)) return nullptr;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, loc, status);
    if (U_FAILURE(status)) return nullptr;
    format->setTimeZone(calendar.getTimeZone());
    return format;
}

// The calendar day of `moment` as year, day of year, in the calendar's zone.
std::pair<int, int> dayOf(double moment, icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(toUDate(moment), status);
    return {calendar.get(UCAL_EXTENDED_YEAR, status), calendar.get(UCAL_DAY_OF_YEAR, status)};
}

}  // namespace

CronTool::CronTool(const Ports& ports) : m_descriptor(declaration()), m_clock(ports.clock) {}

ToolDescriptor CronTool::declaration() {
    ToolDescriptor descriptor;
    descriptor.id = "tool.cron";
    descriptor.title = "Cron";
    descriptor.icon = "calendar.badge.clock";
    descriptor.summary = "Explain a cron expression and list its next runs";
    descriptor.category = ToolCategory::developer;
    descriptor.live = true;
    descriptor.remembersInputs = true;

    ToolField expression;
    expression.id = "expression";
    expression.kind = {ToolFieldKind::Code{"cron"}};
    expression.placeholder = "*/15 9-17 * * 1-5, or @daily";
    ToolField zone;
    zone.id = "zone";
    zone.kind = {ToolFieldKind::Choice{{{"local", "Local Time"}, {"utc", "UTC"}}}};
    zone.defaultValue = ToolValue::choice("local");
    descriptor.fields = {std::move(expression), std::move(zone)};
    return descriptor;
}

void CronTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& /*context*/,
                   RunDone done) {
    const ToolValue* zoneValue = values.find("zone");
    const auto* choice = zoneValue ? zoneValue->as<ToolValue::Choice>() : nullptr;
    std::unique_ptr<icu::TimeZone> zone(choice && choice->option == "utc" ? icu::TimeZone::createTimeZone("Etc/UTC")
                                                                          : icu::TimeZone::createDefault());
    done(blocks(values.text("expression").value_or(""), m_clock.now(), *zone, {}));
}

std::vector<ToolBlock> CronTool::blocks(std::string_view expression, double now, const icu::TimeZone& zone,
                                        std::string_view locale) {
    if (trimmedWhiteSpace(expression).empty()) return {};
    const auto parsed = CronExpression::parse(expression);
    if (!parsed.ok()) return {ToolBlock::status(parsed.error().message, Tone::Critical)};
    const CronExpression& cron = parsed.value();
    std::vector<ToolBlock> answer{ToolBlock::status(CronExplanation::sentence(cron, locale), Tone::Neutral)};
    if (cron.isReboot) return answer;
    if (cron.restrictsDayOfMonth && cron.restrictsDayOfWeek)
        answer.push_back(
            {ToolBlock::Text{"Cron runs on days that match either the day of the month or the weekday, not both."}});

    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zone, cronLocale(locale), status);
    if (U_FAILURE(status)) return answer;
    // A wall time that comes twice runs at its first: a daily job does not wait an extra hour.
    calendar.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    const std::vector<double> runs = cron.nextRuns(now, kShownRuns, calendar);
    if (runs.empty()) return {ToolBlock::status("This never runs: no date has that day in that month", Tone::Warning)};
    answer.push_back({ToolBlock::Heading{"Next runs \u00B7 " + zoneName(zone, now, locale)}});
    answer.push_back({ToolBlock::Table{rows(runs, now, calendar, locale)}});
    return answer;
}

std::vector<ToolPair> CronTool::rows(const std::vector<double>& runs, double now, const icu::Calendar& calendar,
                                     std::string_view locale) {
    std::unique_ptr<icu::DateFormat> time(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, cronLocale(locale)));
    if (time) time->setTimeZone(calendar.getTimeZone());
    std::vector<ToolPair> rows;
    std::string previous;
    for (double run : runs) {
        icu::UnicodeString text;
        if (time) time->format(toUDate(run), text);
        std::string value = cronUtf8(text);
        std::string distance = CronRunDistance::phrase(run, now, locale);
        if (rows.empty() || distance != previous) value += " \u00B7 " + distance;
        previous = std::move(distance);
        ToolPair row;
        row.name = dayName(run, now, calendar, locale);
        row.value = std::move(value);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string CronTool::dayName(double run, double now, const icu::Calendar& calendar, std::string_view locale) {
    std::unique_ptr<icu::Calendar> walk(calendar.clone());
    if (!walk) return {};
    const auto runDay = dayOf(run, *walk);
    if (runDay == dayOf(now, *walk)) return "Today";
    UErrorCode status = U_ZERO_ERROR;
    walk->setTime(toUDate(now), status);
    walk->add(UCAL_DATE, 1, status);
    const double tomorrow = fromUDate(walk->getTime(status));
    if (U_SUCCESS(status) && runDay == dayOf(tomorrow, *walk)) return "Tomorrow";
    const bool otherYear = runDay.first != dayOf(now, *walk).first;
    std::unique_ptr<icu::DateFormat> format = skeletonFormat(otherYear ? u"yMMMEd" : u"MMMEd", calendar, locale);
    if (!format) return {};
    icu::UnicodeString text;
    format->format(toUDate(run), text);
    return cronUtf8(text);
}

}  // namespace nimbril
