#include "app/settings/support/agent_row_text.h"

#include <unicode/uchar.h>

#include "app/base/utf8.h"
#include "app/design/formatting.h"

namespace nimbril {

AgentRowText AgentRowText::of(Agent agent, AgentConnectReview::Purpose purpose, const IntegrationStatus& status) {
    using Kind = IntegrationStatus::Kind;
    const bool questions = purpose == AgentConnectReview::Purpose::questions;
    AgentRowText row;
    switch (status.kind) {
        case Kind::notInstalled:
            row.badge = "Not Installed";
            break;
        case Kind::disconnected:
            row.badge = "Not Connected";
            row.action = Action::connect;
            break;
        case Kind::connected:
            row.badge = "Connected";
            row.tone = Tone::green;
            row.action = Action::disconnect;
            row.captionLines = 2;
            if (questions) {
                row.caption = Caption::text;
                row.captionText =
                    std::string(agentInfo(agent).displayName) + " sessions started from now on can ask you here.";
            } else {
                row.caption = Caption::healthLine;
            }
            break;
        case Kind::outdated:
            row.badge = "Needs Reconnecting";
            row.tone = Tone::orange;
            row.action = Action::reconnect;
            row.caption = Caption::text;
            row.captionLines = 3;
            row.captionText = questions ? "Set up by another copy or version of Nimbril. Reconnect points it here, "
                                          "and changes nothing else."
                                        : "Connected by another copy or version of Nimbril. Reconnect points its "
                                          "hooks here, and changes nothing else.";
            break;
        case Kind::error:
            row.badge = "Error";
            row.tone = Tone::red;
            row.action = Action::retry;
            row.caption = Caption::text;
            row.captionLines = 3;
            row.captionText = capitalizedFirst(status.message);
            break;
    }
    return row;
}

std::string buttonLabel(AgentRowText::Action action) {
    switch (action) {
        case AgentRowText::Action::connect:
            return "Connect";
        case AgentRowText::Action::reconnect:
            return "Reconnect";
        case AgentRowText::Action::retry:
            return "Retry";
        case AgentRowText::Action::disconnect:
            return "Disconnect";
        case AgentRowText::Action::none:
            break;
    }
    return {};
}

std::string agentHealthLine(Agent agent, std::optional<double> lastEventAt, double now) {
    if (!lastEventAt)
        return "Waiting for the first event. Start a new " + std::string(agentInfo(agent).displayName) + " session.";
    const double elapsed = now - *lastEventAt;
    // The comparison takes the exact value, the text the rounded one; NaN reads as "just now".
    if (!(elapsed >= 45.0)) return "Last event just now";
    return "Last event " + Formatting::duration(elapsed, Formatting::Density::compact) + " ago";
}

std::string capitalizedFirst(const std::string& message) {
    if (message.empty()) return message;
    std::size_t rest = 0;
    const char32_t first = decodeUtf8(message, rest);
    if (first == kInvalidCodePoint) return message;
    std::string result;
    appendUtf8(result, static_cast<char32_t>(u_toupper(static_cast<UChar32>(first))));
    return result + message.substr(rest);
}

}  // namespace nimbril
