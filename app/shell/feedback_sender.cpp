#include "app/shell/feedback_sender.h"

#include <nlohmann/json.hpp>

namespace nimbril::FeedbackSender {
namespace {

// A text member of the service's answer; none when the body is no object or lacks it.
std::optional<std::string> answerText(const std::string& body, const char* key) {
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    const auto found = parsed.find(key);
    if (found == parsed.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

HttpRequest request(const FeedbackReport& report, const std::string& url) {
    HttpRequest outgoing;
    outgoing.url = url;
    outgoing.headers = {{"Content-Type", "application/json"},
                        {"User-Agent", "Nimbril/" + report.app.value_or("unknown")}};
    outgoing.timeoutSeconds = kTimeoutSeconds;
    outgoing.postBody = report.json();
    return outgoing;
}

Result<std::string, FeedbackFailure> outcome(const HttpAnswer& answer) {
    if (reachedNoServer(answer.error)) return FeedbackFailure::offline();
    if (answer.error != HttpError::none) return FeedbackFailure::unavailable();
    const int status = answer.status;
    if (status >= 200 && status <= 299) {
        if (auto id = answerText(answer.body, "id")) return *id;
        return FeedbackFailure::unavailable();
    }
    if (status == 400) {
        if (const auto error = answerText(answer.body, "error"))
            return FeedbackFailure::refused("It couldn’t be sent: " + *error + ".");
        return FeedbackFailure::refused("It couldn’t be sent.");
    }
    if (status == 429)
        return FeedbackFailure::refused("Too many reports from this network just now. Try again in a minute.");
    return FeedbackFailure::unavailable();
}

void send(const FeedbackReport& report, const std::string& url, HttpClient& client, Done done) {
    client.get(request(report, url), [done = std::move(done)](HttpAnswer answer) { done(outcome(answer)); });
}

}  // namespace nimbril::FeedbackSender
