#include "app/settings/panes/agents_pane_presenter.h"

#include "app/shell/agent_extension_placement.h"

namespace nimbril {

AgentsPanePresenter::AgentsPanePresenter(AgentDirectory& integrations, AgentQuestionDirectory& questions,
                                         AgentExtensionPlacement& placement)
    : m_integrations(integrations), m_questions(questions), m_placement(placement) {
    m_integrations.setOnChanged([this] { changed(); });
    m_questions.setOnChanged([this] { changed(); });
}

AgentsPanePresenter::~AgentsPanePresenter() {
    *m_alive = false;
    m_integrations.setOnChanged({});
    m_questions.setOnChanged({});
}

void AgentsPanePresenter::appeared() {
    const Statuses before = statuses();
    m_refreshing = true;
    m_integrations.refresh();
    m_questions.refresh();
    m_refreshing = false;
    m_behind = false;
    // The rows are made again only when something changed, so a press under way is not lost.
    if (statuses() != before) changed();
}

void AgentsPanePresenter::appearedBehind() {
    appeared();
    m_behind = true;
}

void AgentsPanePresenter::wentBehind() { m_behind = true; }

void AgentsPanePresenter::cameForward() {
    if (m_behind) appeared();
}

AgentsPanePresenter::Statuses AgentsPanePresenter::statuses() const {
    Statuses all;
    for (const Agent agent : kAllAgents) {
        all.push_back(m_integrations.status(agent));
        all.push_back(m_questions.status(agent));
    }
    return all;
}

void AgentsPanePresenter::review(Agent agent, Purpose purpose) {
    if (purpose == Purpose::questions) {
        m_reviewing = AgentConnectReview::questions(agent, m_questions);
    } else {
        m_reviewing = AgentConnectReview::review(agent, m_integrations);
    }
    changed();
}

void AgentsPanePresenter::cancelReview() {
    m_reviewing.reset();
    changed();
}

void AgentsPanePresenter::confirmReview() {
    if (!m_reviewing) return;
    const AgentConnectReview review = std::move(*m_reviewing);
    m_reviewing.reset();
    changed();
    if (review.purpose == Purpose::sessions) {
        // A plan that failed at review time is made afresh; a reviewed one is applied only while
        // the file still reads what the person saw.
        const IntegrationResult<void> outcome = review.result.ok()
                                                    ? m_integrations.connect(review.agent, review.result.value())
                                                    : m_integrations.connect(review.agent);
        if (!outcome.ok()) {
            fail(outcome.error());
            return;
        }
        // The hooks report to the agent's extension, which runs only while it is placed.
        m_placement.place(review.agent);
        return;
    }
    if (!review.result.ok()) {
        fail(review.result.error());
        return;
    }
    m_questions.connect(review.agent, review.result.value(), reportingDone());
}

void AgentsPanePresenter::askToDisconnect(Agent agent, Purpose purpose) {
    m_pendingDisconnect = purpose;
    m_disconnecting = agent;
    changed();
}

std::string AgentsPanePresenter::disconnectTitle() const {
    if (!m_disconnecting) return {};
    const std::string name(agentInfo(*m_disconnecting).displayName);
    if (m_pendingDisconnect == Purpose::questions) return "Stop " + name + " asking in the notch?";
    return "Disconnect " + name + "?";
}

std::string AgentsPanePresenter::disconnectMessage() const {
    if (!m_disconnecting) return {};
    return std::string(connectionExplanation(m_pendingDisconnect.value_or(Purpose::sessions), *m_disconnecting));
}

void AgentsPanePresenter::confirmDisconnect() {
    if (!m_disconnecting) return;
    const Agent agent = *m_disconnecting;
    m_disconnecting.reset();
    changed();
    if (m_pendingDisconnect == Purpose::questions) {
        m_questions.disconnect(agent, reportingDone());
        return;
    }
    const IntegrationResult<void> outcome = m_integrations.disconnect(agent);
    if (!outcome.ok()) {
        fail(outcome.error());
        return;
    }
    m_placement.takeOut(agent);
}

void AgentsPanePresenter::cancelDisconnect() {
    m_disconnecting.reset();
    changed();
}

void AgentsPanePresenter::dismissError() {
    m_errorMessage.reset();
    changed();
}

void AgentsPanePresenter::fail(const IntegrationError& error) {
    m_errorMessage = error.description();
    changed();
}

// The question server answers later; a pane gone by then is told nothing.
AgentQuestionDirectory::Done AgentsPanePresenter::reportingDone() {
    return [this, alive = std::weak_ptr<bool>(m_alive)](IntegrationResult<void> outcome) {
        const auto living = alive.lock();
        if (!living || !*living) return;
        if (!outcome.ok()) fail(outcome.error());
    };
}

}  // namespace nimbril
