#include "app/sources/builtins/usage/api_spend.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/model/vesk_date.h"
#include "app/platform/network/service_address.h"
#include "app/base/finite_decimal.h"
#include "app/sources/builtins/usage/zoned_date_time.h"

namespace nimbril::APISpend {
namespace {

using json = nlohmann::json;

constexpr double kSecondsPerDay = 86400;
constexpr int kWindowDays = 30;
constexpr double kCentsPerDollar = 100;

// The start of the UTC day 30 days before the day of `now`.
double windowStart(double now) {
    constexpr double kCalendarBound = 1e15;
    const double today = std::floor(now / kSecondsPerDay) * kSecondsPerDay;
    const double start = today - kWindowDays * kSecondsPerDay;
    return std::fabs(start) < kCalendarBound ? start : 0;
}

const json* member(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

bool isListOfObjects(const json* value) {
    if (!value || !value->is_array()) return false;
    for (const json& element : *value)
        if (!element.is_object()) return false;
    return true;
}

std::optional<double> bucketStart(SpendProvider provider, const json& bucket) {
    if (provider == SpendProvider::openai) return decimal(member(bucket, "start_time"));
    const json* start = member(bucket, "starting_at");
    if (!start || !start->is_string()) return std::nullopt;
    return zonedDateTime(start->get_ref<const std::string&>());
}

double resultAmount(SpendProvider provider, const json& result) {
    const json* amount = member(result, "amount");
    if (provider == SpendProvider::openai) {
        if (!amount || !amount->is_object()) return 0;
        return decimal(member(*amount, "value")).value_or(0);
    }
    return decimal(amount).value_or(0);
}

std::string trimmedAddress(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

HttpRequest request(SpendProvider provider, std::string_view adminKey, double now,
                    const std::optional<std::string>& apiAddress) {
    const double start = windowStart(now);
    HttpRequest out;
    out.timeoutSeconds = kTimeoutSeconds;
    if (provider == SpendProvider::openai) {
        out.url = trimmedAddress(serviceAddress(apiAddress, kOpenAIAddress)) +
                  "/v1/organization/costs?start_time=" + std::to_string(static_cast<std::int64_t>(start)) +
                  "&bucket_width=1d&limit=31";
        out.headers = {{"Authorization", "Bearer " + std::string(adminKey)}};
    } else {
        out.url = trimmedAddress(serviceAddress(apiAddress, kAnthropicAddress)) +
                  "/v1/organizations/cost_report?starting_at=" + formatInternetDate(start) +
                  "&bucket_width=1d&limit=31";
        out.headers = {{"x-api-key", std::string(adminKey)}, {"anthropic-version", "2023-06-01"}};
    }
    out.headers.emplace_back("User-Agent", "Nimbril");
    return out;
}

Result<std::vector<SpendReading::Day>, Failure> parse(SpendProvider provider, std::string_view body, int status) {
    if (status == 401 || status == 403) return Failure::unauthorized;
    if (status != 200) return Failure::unavailable;
    const json document = json::parse(body, nullptr, false);
    if (!document.is_object()) return Failure::unavailable;
    const json* data = member(document, "data");
    if (!isListOfObjects(data)) return Failure::unavailable;
    std::vector<SpendReading::Day> days;
    for (const json& bucket : *data) {
        const auto start = bucketStart(provider, bucket);
        if (!start) continue;
        double amount = 0;
        const json* results = member(bucket, "results");
        if (isListOfObjects(results))
            for (const json& result : *results) amount += resultAmount(provider, result);
        if (provider == SpendProvider::anthropic) amount /= kCentsPerDollar;
        days.push_back({*start, amount});
    }
    return days;
}

std::optional<double> decimal(const json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return finiteDecimal(value->get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace nimbril::APISpend
