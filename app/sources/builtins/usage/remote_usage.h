#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/integrations/usage_places.h"
#include "app/platform/background_work.h"
#include "app/platform/network/http_client.h"
#include "app/sources/builtins/usage/usage_reading.h"

namespace nimbril {

class ChildProcessLauncher;
class Clock;
class DatabaseReader;
class Scheduler;

// What the readers of Cursor, Copilot and Grok share: one GET with its status mapping, and
// lenient readers of the numbers and dates in the providers' answers and sign-in files.
namespace RemoteUsage {

// The result of one GET.
struct Answer {
    enum class Kind { object, unauthorized, notFound, unusable };
    Kind kind = Kind::unusable;
    nlohmann::json object;  // with `object` only

    static Answer of(nlohmann::json object) { return {Kind::object, std::move(object)}; }
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// A request waits this long at most, within the readers' 60 s between requests.
inline constexpr double kRequestTimeoutSeconds = 20;

// The request for `url`: "Accept: application/json", unless the headers passed name their own
// Accept, then those headers.
HttpRequest request(const std::string& url, const Headers& headers);
// 401 and 403 unauthorized, 404 notFound, a success whose body is a JSON object that object;
// anything else, a failed transfer included, unusable.
Answer answerOf(const HttpAnswer& answer);
// The outcome of a reader's answer: an object read by `parse`, signed out when refused,
// `notFound` for 404 and failed for anything else.
UsageOutcome outcomeOf(const Answer& answer, const std::function<UsageOutcome(const nlohmann::json&)>& parse,
                       UsageOutcome notFound);
// Sends the request and hands its answer to `done` on the calling thread.
void get(HttpClient& web, const std::string& url, const Headers& headers, std::function<void(Answer)> done);

// A JSON number (never a boolean), or a text that is exactly a finite number with no space in
// front ("12.5", "-3", "1e3"); nothing otherwise.
std::optional<double> number(const nlohmann::json* value);
// Seconds since 1970 from a JSON number of seconds or, above 1e12, milliseconds; from a day key
// ("2025-07-01", midnight UTC); or from an ISO 8601 internet date-time, fractions dropped. A text
// of digits is no date.
std::optional<double> date(const nlohmann::json* value);
// The member of an object, or nothing.
const nlohmann::json* member(const nlohmann::json& object, const char* key);

// The services' addresses and Grok's sign-in host; each a setting with the public default.
struct Hosts {
    std::string cursorWeb = "https://cursor.com";
    std::string githubAPI = "https://api.github.com";
    std::string grokAPI = "https://api.x.ai";
    std::string grokSignInHost = "accounts.x.ai";
};

// What a reader reaches outside itself. `environment` is the application's own (GROK_HOME and
// the agents' PATH come from it); `home` the account's home folder.
struct Ports {
    HttpClient& web;
    ChildProcessLauncher& processes;
    Scheduler& scheduler;
    const Clock& clock;
    std::filesystem::path home;
    Environment environment;
    Hosts hosts;
    // Where files that may be slow to read (Cursor's database) are read; InlineBackgroundWork
    // reads them at once.
    std::reference_wrapper<BackgroundWork> background;
    // Other programs' databases (Cursor's sign-in); NoDatabaseReader finds none, so Cursor reads
    // as signed out.
    std::reference_wrapper<const DatabaseReader> databases;
};

}  // namespace RemoteUsage
}  // namespace nimbril
