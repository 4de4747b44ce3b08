#include "app/sources/builtins/usage/spend_reading.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/sources/source_context.h"

namespace nimbril {
namespace {

using json = nlohmann::json;
using namespace std::chrono;

constexpr std::array<std::string_view, 2> kRawValues = {"anthropic", "openai"};
constexpr double kSecondsPerDay = 86400;
// Beyond this many seconds from 1970 the calendar cannot place a day; such instants stay as given.
constexpr double kCalendarBound = 1e15;

[[noreturn]] void fail(const std::string& what) {
    throw json::other_error::create(501, "spend reading: " + what, nullptr);
}

const json& required(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) fail(std::string("missing ") + name);
    return *found;
}

double number(const json& value, const char* name) {
    if (!value.is_number()) fail(std::string(name) + " is not a number");
    return value.get<double>();
}

double instant(const json& value, const char* name) {
    number(value, name);
    return value.get<SavedInstant>().secondsSince1970;
}

double sumFrom(const std::vector<SpendReading::Day>& days, double cutOff) {
    double sum = 0;
    for (const auto& day : days)
        if (day.start >= cutOff) sum += day.amount;
    return sum;
}

}  // namespace

std::string_view rawValue(SpendProvider provider) { return kRawValues[static_cast<std::size_t>(provider)]; }

std::optional<SpendProvider> spendProviderFromRaw(std::string_view raw) {
    for (SpendProvider provider : kAllSpendProviders)
        if (rawValue(provider) == raw) return provider;
    return std::nullopt;
}

double SpendReading::monthStart(double t) {
    if (!std::isfinite(t) || std::fabs(t) > kCalendarBound) return t;
    const auto day = floor<std::chrono::days>(sys_seconds(seconds(static_cast<std::int64_t>(std::floor(t)))));
    const year_month_day date(day);
    return static_cast<double>(sys_days(date.year() / date.month() / 1).time_since_epoch().count()) * kSecondsPerDay;
}

double SpendReading::monthToDate(double now) const { return sumFrom(days, monthStart(now)); }

// Whole UTC days are always 86 400 seconds, so n calendar days back is a plain subtraction.
double SpendReading::lastDays(int count, double now) const { return sumFrom(days, now - count * kSecondsPerDay); }

void to_json(json& out, const SpendReading& reading) {
    json days = json::array();
    for (const auto& day : reading.days) days.push_back({{"start", SavedInstant{day.start}}, {"amount", day.amount}});
    out = {{"provider", std::string(rawValue(reading.provider))},
           {"days", std::move(days)},
           {"fetchedAt", SavedInstant{reading.fetchedAt}}};
}

void from_json(const json& in, SpendReading& reading) {
    if (!in.is_object()) fail("not an object");
    const json& provider = required(in, "provider");
    if (!provider.is_string()) fail("provider is not a text");
    const auto found = spendProviderFromRaw(provider.get_ref<const std::string&>());
    if (!found) fail("no such provider");
    const json& days = required(in, "days");
    if (!days.is_array()) fail("days is not a list");
    SpendReading read{*found, {}, 0};
    for (const json& day : days) {
        if (!day.is_object()) fail("a day is not an object");
        read.days.push_back({instant(required(day, "start"), "start"), number(required(day, "amount"), "amount")});
    }
    read.fetchedAt = instant(required(in, "fetchedAt"), "fetchedAt");
    reading = std::move(read);
}

}  // namespace nimbril
