#pragma once

#include "app/integrations/agent_integrations.h"
#include "app/onboarding/first_run/first_run_services.h"

namespace nimbril {

// The onboarding's view of the agent integrations.
class IntegrationsFirstRunAgents final : public FirstRunAgents {
public:
    explicit IntegrationsFirstRunAgents(AgentIntegrations& integrations) : m_integrations(integrations) {}
    void refresh() override { m_integrations.refresh(); }
    IntegrationStatus status(Agent agent) const override { return m_integrations.status(agent); }
    IntegrationResult<void> connect(Agent agent) override { return m_integrations.connect(agent); }

private:
    AgentIntegrations& m_integrations;
};

}  // namespace nimbril
