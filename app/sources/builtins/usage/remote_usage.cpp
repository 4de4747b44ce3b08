#include "app/sources/builtins/usage/remote_usage.h"

#include "app/base/ascii.h"
#include "app/model/calendar.h"
#include "app/model/month_content.h"
#include "app/sources/builtins/usage/api_spend.h"
#include "app/sources/builtins/usage/zoned_date_time.h"

#include <algorithm>
#include <cmath>

namespace nimbril::RemoteUsage {
namespace {

using json = nlohmann::json;

constexpr double kMillisecondsAbove = 1e12;

const Calendar& utcCalendar() {
    static const Calendar calendar("UTC", "en_US_POSIX");
    return calendar;
}

}  // namespace

HttpRequest request(const std::string& url, const Headers& headers) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kRequestTimeoutSeconds;
    const bool ownAccept = std::any_of(headers.begin(), headers.end(),
                                       [](const auto& header) { return asciiLowercased(header.first) == "accept"; });
    if (!ownAccept) request.headers.emplace_back("Accept", "application/json");
    request.headers.insert(request.headers.end(), headers.begin(), headers.end());
    return request;
}

Answer answerOf(const HttpAnswer& answer) {
    if (!answer.ok()) return {};
    if (answer.status == 401 || answer.status == 403) return {Answer::Kind::unauthorized, {}};
    if (answer.status == 404) return {Answer::Kind::notFound, {}};
    if (answer.status < 200 || answer.status > 299) return {};
    json body = json::parse(answer.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return {};
    return Answer::of(std::move(body));
}

UsageOutcome outcomeOf(const Answer& answer, const std::function<UsageOutcome(const json&)>& parse,
                       UsageOutcome notFound) {
    switch (answer.kind) {
        case Answer::Kind::object:
            return parse(answer.object);
        case Answer::Kind::unauthorized:
            return UsageOutcome::signedOut();
        case Answer::Kind::notFound:
            return notFound;
        case Answer::Kind::unusable:
            break;
    }
    return UsageOutcome::failed();
}

void get(HttpClient& web, const std::string& url, const Headers& headers, std::function<void(Answer)> done) {
    web.get(request(url, headers), [done = std::move(done)](HttpAnswer answer) { done(answerOf(answer)); });
}

std::optional<double> number(const json* value) { return APISpend::decimal(value); }

std::optional<double> date(const json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) {
        const double seconds = value->get<double>();
        if (!std::isfinite(seconds)) return std::nullopt;
        return seconds > kMillisecondsAbove ? seconds / 1000 : seconds;
    }
    if (!value->is_string()) return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    constexpr std::size_t kDayKeyLength = 10;
    if (text.size() == kDayKeyLength)
        if (const auto day = MonthContent::date(text, utcCalendar())) return day;
    return zonedDateTime(text);
}

const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace nimbril::RemoteUsage
