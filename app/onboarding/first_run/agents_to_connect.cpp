#include "app/onboarding/first_run/agents_to_connect.h"

namespace nimbril {

AgentsToConnect::Row AgentsToConnect::row(Agent agent, const IntegrationStatus& status) {
    Row row{
        agent, std::string(agentInfo(agent).displayName), std::string(agentInfo(agent).symbol), {}, Control::connect};
    switch (status.kind) {
        case IntegrationStatus::Kind::notInstalled:
        case IntegrationStatus::Kind::disconnected:
            row.line = "Sessions, and a tap to approve";
            break;
        case IntegrationStatus::Kind::connected:
            row.line = "Connected: its sessions show in the notch";
            row.control = Control::connected;
            break;
        case IntegrationStatus::Kind::outdated:
            row.line = "Set up by another copy of Nimbril";
            row.control = Control::reconnect;
            break;
        case IntegrationStatus::Kind::error:
            row.line = status.message;
            break;
    }
    return row;
}

std::vector<AgentsToConnect::Row> AgentsToConnect::rows() const {
    std::vector<Row> rows;
    for (const Agent agent : m_firstRun.findings().agents)
        rows.push_back(row(agent, m_firstRun.agents().status(agent)));
    return rows;
}

void AgentsToConnect::connect(Agent agent) {
    const auto connected = m_firstRun.agents().connect(agent);
    if (!connected.ok()) {
        m_failure = connected.error().description();
        return;
    }
    m_firstRun.placeConnectedAgent(agent);
}

void AgentsToConnect::review() {
    m_firstRun.stepAway();
    m_firstRun.onOpenSettingsPane(SettingsPane::agents);
}

}  // namespace nimbril
