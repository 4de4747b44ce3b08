#include "app/shell/feedback_report.h"

#include <nlohmann/json.hpp>

#include "app/base/text_trim.h"
#include "app/base/utf8.h"

namespace nimbril {
namespace {

bool hasWhiteSpaceOrAt(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = decodeUtf8OrReplacement(text, at);
        if (c == U'@' || isWhiteSpace(c)) return true;
    }
    return false;
}

// The whole text matches ^[^\s@]+@[^\s@]+\.[^\s@]+$.
bool looksLikeAddress(std::string_view email) {
    const std::size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view local = email.substr(0, at);
    const std::string_view domain = email.substr(at + 1);
    if (hasWhiteSpaceOrAt(local) || hasWhiteSpaceOrAt(domain)) return false;
    const std::size_t dot = domain.find('.', 1);
    return dot != std::string_view::npos && dot + 1 < domain.size();
}

}  // namespace

bool FeedbackReport::isComplete() const {
    if (trimmedWhiteSpace(title).empty() || trimmedWhiteSpace(body).empty()) return false;
    return !email || looksLikeAddress(*email);
}

std::string FeedbackReport::json() const {
    nlohmann::json object{{"kind", name(kind)}, {"title", title}, {"body", body}};
    if (email) object["email"] = *email;
    if (details) object["details"] = *details;
    if (app) object["app"] = *app;
    // Texts that are not UTF-8 are sent with the replacement character rather than refused.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string_view name(FeedbackReport::Kind kind) { return kind == FeedbackReport::Kind::bug ? "bug" : "idea"; }

std::optional<FeedbackReport::Kind> feedbackKindNamed(std::string_view text) {
    if (text == "bug") return FeedbackReport::Kind::bug;
    if (text == "idea") return FeedbackReport::Kind::idea;
    return std::nullopt;
}

std::string FeedbackFailure::description() const {
    switch (kind) {
        case Kind::refused:
            return text;
        case Kind::offline:
            return "The computer seems to be offline.";
        case Kind::unavailable:
            return "The feedback service didn’t answer.";
    }
    return "The feedback service didn’t answer.";
}

}  // namespace nimbril
