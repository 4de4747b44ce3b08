#include "app/settings/support/live_agent_directories.h"

#include "app/integrations/agent_integrations.h"
#include "app/integrations/agent_questions.h"

namespace nimbril {

// A listener must not outlive the pane that set it.
LiveAgentDirectory::~LiveAgentDirectory() { m_integrations.setOnChanged({}); }

IntegrationStatus LiveAgentDirectory::status(Agent agent) const { return m_integrations.status(agent); }

std::optional<double> LiveAgentDirectory::lastEventAt(Agent agent) const {
    const auto& times = m_integrations.lastEventAt();
    const auto found = times.find(agent);
    if (found == times.end()) return std::nullopt;
    return found->second;
}

void LiveAgentDirectory::refresh() { m_integrations.refresh(); }

IntegrationResult<PlannedChange> LiveAgentDirectory::plannedChange(Agent agent) const {
    return m_integrations.plannedChange(agent);
}

IntegrationResult<void> LiveAgentDirectory::connect(Agent agent, const PlannedChange& reviewed) {
    return m_integrations.connect(agent, reviewed);
}

IntegrationResult<void> LiveAgentDirectory::connect(Agent agent) { return m_integrations.connect(agent); }

IntegrationResult<void> LiveAgentDirectory::disconnect(Agent agent) { return m_integrations.disconnect(agent); }

void LiveAgentDirectory::setOnChanged(std::function<void()> onChanged) {
    m_integrations.setOnChanged(std::move(onChanged));
}

LiveAgentQuestionDirectory::~LiveAgentQuestionDirectory() { m_questions.setOnChanged({}); }

IntegrationStatus LiveAgentQuestionDirectory::status(Agent agent) const { return m_questions.status(agent); }

void LiveAgentQuestionDirectory::refresh() { m_questions.refresh(); }

IntegrationResult<PlannedChange> LiveAgentQuestionDirectory::plannedChange(Agent agent) const {
    return m_questions.plannedChange(agent);
}

void LiveAgentQuestionDirectory::connect(Agent agent, PlannedChange reviewed, Done done) {
    m_questions.connect(agent, std::move(reviewed), std::move(done));
}

void LiveAgentQuestionDirectory::disconnect(Agent agent, Done done) { m_questions.disconnect(agent, std::move(done)); }

void LiveAgentQuestionDirectory::setOnChanged(std::function<void()> onChanged) {
    m_questions.setOnChanged(std::move(onChanged));
}

}  // namespace nimbril
