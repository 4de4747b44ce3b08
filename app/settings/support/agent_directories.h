#pragma once

#include <functional>
#include <optional>

#include "app/integrations/agent.h"
#include "app/integrations/integration_error.h"
#include "app/integrations/integration_status.h"
#include "app/integrations/planned_change.h"

namespace nimbril {

// The agents' hook connections as the Agents pane reaches them: the application's
// AgentIntegrations, or the gallery's fixture. Main thread only.
class AgentDirectory {
public:
    virtual ~AgentDirectory() = default;
    virtual IntegrationStatus status(Agent agent) const = 0;
    // Seconds since 1970 of the agent's last hook event; none before the first.
    virtual std::optional<double> lastEventAt(Agent agent) const = 0;
    virtual void refresh() = 0;
    virtual IntegrationResult<PlannedChange> plannedChange(Agent agent) const = 0;
    virtual IntegrationResult<void> connect(Agent agent, const PlannedChange& reviewed) = 0;
    virtual IntegrationResult<void> connect(Agent agent) = 0;
    virtual IntegrationResult<void> disconnect(Agent agent) = 0;
    // Told after every change of a status or an event time; one listener.
    virtual void setOnChanged(std::function<void()> onChanged) = 0;
};

// The question server's registrations with the agents: the application's AgentQuestions, or
// the gallery's fixture. Connecting and disconnecting report once, on the main thread.
class AgentQuestionDirectory {
public:
    using Done = std::function<void(IntegrationResult<void>)>;
    virtual ~AgentQuestionDirectory() = default;
    virtual IntegrationStatus status(Agent agent) const = 0;
    virtual void refresh() = 0;
    virtual IntegrationResult<PlannedChange> plannedChange(Agent agent) const = 0;
    virtual void connect(Agent agent, PlannedChange reviewed, Done done) = 0;
    virtual void disconnect(Agent agent, Done done) = 0;
    virtual void setOnChanged(std::function<void()> onChanged) = 0;
};

}  // namespace nimbril
