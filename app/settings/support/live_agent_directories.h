#pragma once

#include "app/settings/support/agent_directories.h"

namespace nimbril {

class AgentIntegrations;
class AgentQuestions;

// The application's hook connections behind the pane's directory.
class LiveAgentDirectory final : public AgentDirectory {
public:
    explicit LiveAgentDirectory(AgentIntegrations& integrations) : m_integrations(integrations) {}
    ~LiveAgentDirectory() override;
    IntegrationStatus status(Agent agent) const override;
    std::optional<double> lastEventAt(Agent agent) const override;
    void refresh() override;
    IntegrationResult<PlannedChange> plannedChange(Agent agent) const override;
    IntegrationResult<void> connect(Agent agent, const PlannedChange& reviewed) override;
    IntegrationResult<void> connect(Agent agent) override;
    IntegrationResult<void> disconnect(Agent agent) override;
    void setOnChanged(std::function<void()> onChanged) override;

private:
    AgentIntegrations& m_integrations;
};

// The application's question-server registrations behind the pane's directory.
class LiveAgentQuestionDirectory final : public AgentQuestionDirectory {
public:
    explicit LiveAgentQuestionDirectory(AgentQuestions& questions) : m_questions(questions) {}
    ~LiveAgentQuestionDirectory() override;
    IntegrationStatus status(Agent agent) const override;
    void refresh() override;
    IntegrationResult<PlannedChange> plannedChange(Agent agent) const override;
    void connect(Agent agent, PlannedChange reviewed, Done done) override;
    void disconnect(Agent agent, Done done) override;
    void setOnChanged(std::function<void()> onChanged) override;

private:
    AgentQuestions& m_questions;
};

}  // namespace nimbril
