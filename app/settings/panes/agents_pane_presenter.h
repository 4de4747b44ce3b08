#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/support/agent_connect_review.h"

namespace nimbril {

class AgentExtensionPlacement;

// The Agents pane's state and steps: the review being shown, the disconnection being confirmed
// and the last failure. Nothing reaches an agent's configuration before the person confirmed a
// review. Hooks connect and disconnect synchronously; the question server reports later, on the
// main thread. Main thread only.
class AgentsPanePresenter {
public:
    using Purpose = AgentConnectReview::Purpose;

    // `placement` places an agent's extension once its hooks are connected and takes it out
    // again on disconnecting, as connecting put it in.
    AgentsPanePresenter(AgentDirectory& integrations, AgentQuestionDirectory& questions,
                        AgentExtensionPlacement& placement);
    ~AgentsPanePresenter();
    AgentsPanePresenter(const AgentsPanePresenter&) = delete;
    AgentsPanePresenter& operator=(const AgentsPanePresenter&) = delete;

    AgentDirectory& integrations() { return m_integrations; }
    AgentQuestionDirectory& questions() { return m_questions; }

    // The pane came on screen: made, or brought forward by a request to show it (a link). It asks
    // for fresh statuses, hooks first, then the questions, and redraws only when one changed.
    void appeared();
    // The same while its window is not in front: a request's window that the window manager has
    // not activated yet, or never will. The window's coming forward then looks again, since the
    // person may have changed the folders in the window that kept the keyboard.
    void appearedBehind();
    // Its window went behind another or lost the keyboard: an agent may come or go meanwhile.
    void wentBehind();
    // Its window came forward again, as a click on it brings it: fresh statuses when it had gone
    // behind since the pane last asked.
    void cameForward();

    // A row's Connect, Reconnect or Retry: the review, nothing written.
    void review(Agent agent, Purpose purpose);
    const std::optional<AgentConnectReview>& reviewing() const { return m_reviewing; }
    void cancelReview();
    void confirmReview();

    // A row's Disconnect: the confirmation.
    void askToDisconnect(Agent agent, Purpose purpose);
    const std::optional<Agent>& disconnecting() const { return m_disconnecting; }
    std::string disconnectTitle() const;
    std::string disconnectMessage() const;
    void confirmDisconnect();
    void cancelDisconnect();

    const std::optional<std::string>& errorMessage() const { return m_errorMessage; }
    void dismissError();

    // Any change of the pane's state or of a directory's.
    std::function<void()> onChanged = [] {};

private:
    using Statuses = std::vector<IntegrationStatus>;
    // Both lists' statuses, in the agents' order.
    Statuses statuses() const;
    void changed() {
        if (!m_refreshing) onChanged();
    }
    void fail(const IntegrationError& error);
    AgentQuestionDirectory::Done reportingDone();

    AgentDirectory& m_integrations;
    AgentQuestionDirectory& m_questions;
    AgentExtensionPlacement& m_placement;
    std::optional<Purpose> m_pendingDisconnect;
    std::optional<Agent> m_disconnecting;
    std::optional<AgentConnectReview> m_reviewing;
    std::optional<std::string> m_errorMessage;
    // While both directories look again, each change they tell of is one of the refresh.
    bool m_refreshing = false;
    bool m_behind = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
