#pragma once

#include <functional>
#include <string>

#include "app/base/result.h"
#include "app/platform/network/http_client.h"
#include "app/shell/feedback_report.h"

namespace nimbril {

// Posts feedback reports to the makers' service and turns every outcome into the id the service
// gave the report or one failure the pane can show. Nothing is retried or kept.
namespace FeedbackSender {

inline constexpr double kTimeoutSeconds = 20;

using Done = std::function<void(Result<std::string, FeedbackFailure>)>;

// The request as it goes out: a POST of the report's JSON with its content type and agent.
HttpRequest request(const FeedbackReport& report, const std::string& url);
// What the service's answer means.
Result<std::string, FeedbackFailure> outcome(const HttpAnswer& answer);
// Sends `report` to `url`; `done` runs once, on the caller's thread.
void send(const FeedbackReport& report, const std::string& url, HttpClient& client, Done done);

}  // namespace FeedbackSender
}  // namespace nimbril
