#pragma once

#include <optional>
#include <string>

#include "app/settings/support/agent_connect_review.h"

namespace nimbril {

// What one row of the Agents pane shows for an agent's status: the badge, at most one caption
// and the one button that fits. Pure; the pane draws it afresh on every change.
struct AgentRowText {
    enum class Tone { secondary, green, orange, red };
    enum class Action { none, connect, reconnect, retry, disconnect };
    enum class Caption { none, healthLine, text };

    std::string badge;
    Tone tone = Tone::secondary;
    Caption caption = Caption::none;
    std::string captionText;  // for `text`
    int captionLines = 0;     // the most lines the caption takes
    Action action = Action::none;

    static AgentRowText of(Agent agent, AgentConnectReview::Purpose purpose, const IntegrationStatus& status);
};

std::string buttonLabel(AgentRowText::Action action);

// The health line under a connected hooks row: "Last event just now" below 45 s (a time in the
// future too), "Last event 12m ago" after; before any event, the waiting sentence.
std::string agentHealthLine(Agent agent, std::optional<double> lastEventAt, double now);

// The message with its first character upper-cased; an empty one stays empty.
std::string capitalizedFirst(const std::string& message);

}  // namespace nimbril
