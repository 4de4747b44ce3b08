#include "app/settings/panes/command_line_pane_presenter.h"

#include "app/platform/network/http_client.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/platform/scheduler.h"

namespace nimbril {

CommandLinePanePresenter::CommandLinePanePresenter(Services services) : m_services(std::move(services)) {
    if (m_services.command) m_services.command->setOnStatusChanged([this] { changed(); });
}

CommandLinePanePresenter::~CommandLinePanePresenter() {
    *m_alive = false;
    if (m_services.command) m_services.command->setOnStatusChanged({});
}

void CommandLinePanePresenter::appeared() {
    // The answer of an earlier send belongs to that visit of the pane; one still under way
    // answers here.
    if (m_sendState != SendState::sending) {
        m_sendState = SendState::idle;
        m_sendMessage.clear();
    }
    m_config = m_services.configOverride ? m_services.configOverride : WebhookConfig::read(m_services.endpointFile);
    if (m_services.command) m_services.command->refresh();
    changed();
}

std::string CommandLinePanePresenter::endpointURL() const {
    return WebhookEndpoint::url(WebhookEndpoint::port(m_config, m_services.hostPort()));
}

std::optional<std::string> CommandLinePanePresenter::payloadFormatLink() const {
    if (!m_services.docs) return std::nullopt;
    std::string link = *m_services.docs;
    if (!link.ends_with('/')) link += '/';
    return link + "reference/webhooks/";
}

std::string CommandLinePanePresenter::token() const { return WebhookEndpoint::token(m_config); }

std::string CommandLinePanePresenter::curlExample() const {
    return WebhookEndpoint::curlExample(endpointURL(), token());
}

std::string CommandLinePanePresenter::maskedCurlExample() const {
    return WebhookEndpoint::curlExample(endpointURL(), WebhookEndpoint::masked(token()));
}

void CommandLinePanePresenter::sendTestVesk() {
    if (!canSend()) return;
    HttpRequest request;
    request.url = endpointURL();
    request.method = "POST";
    request.headers = {{"Authorization", "Bearer " + token()}, {"Content-Type", "application/json"}};
    request.timeoutSeconds = kSendTimeoutSeconds;
    request.wholeTransferSeconds = kSendTimeoutSeconds;
    request.postBody = WebhookEndpoint::testBody();
    m_sendState = SendState::sending;
    m_sendMessage.clear();
    changed();
    m_services.web.get(std::move(request), [this, alive = std::weak_ptr<bool>(m_alive)](HttpAnswer answer) {
        const auto living = alive.lock();
        if (!living || !*living) return;
        if (answer.status >= 200 && answer.status <= 299) {
            m_sendState = SendState::sent;
            m_sendMessage = "Sent. Look at the notch.";
        } else if (answer.status != 0) {
            m_sendState = SendState::failed;
            m_sendMessage = "Server returned " + std::to_string(answer.status);
        } else {
            m_sendState = SendState::failed;
            m_sendMessage = "Couldn\u2019t reach Nimbril";
        }
        changed();
    });
}

void CommandLinePanePresenter::copy(const std::string& slot, const std::string& text) {
    m_services.pasteboard.setPlainText(text);
    m_copied[slot] = true;
    changed();
    m_services.scheduler.schedule(kCopiedSeconds, [this, slot, alive = std::weak_ptr<bool>(m_alive)] {
        const auto living = alive.lock();
        if (!living || !*living) return;
        m_copied[slot] = false;
        changed();
    });
}

bool CommandLinePanePresenter::copied(const std::string& slot) const {
    const auto found = m_copied.find(slot);
    return found != m_copied.end() && found->second;
}

void CommandLinePanePresenter::addToPath() { runCommand(true); }

void CommandLinePanePresenter::removeFromPath() { runCommand(false); }

void CommandLinePanePresenter::runCommand(bool linking) {
    if (!m_services.command || m_working) return;
    m_working = true;
    m_commandError.reset();
    changed();
    auto done = [this, alive = std::weak_ptr<bool>(m_alive)](VeskCommandResult<void> outcome) {
        const auto living = alive.lock();
        if (!living || !*living) return;
        // A dismissed password prompt is no failure.
        if (!outcome.ok() && outcome.error().kind != VeskCommandError::Kind::cancelled)
            m_commandError = outcome.error().description();
        m_working = false;
        changed();
    };
    if (linking)
        m_services.command->linkOntoPath(std::move(done));
    else
        m_services.command->unlinkFromPath(std::move(done));
}

void CommandLinePanePresenter::copyFullPath() {
    if (!m_services.command) return;
    const VeskCommandResult<std::filesystem::path> copy = m_services.command->installCopy();
    if (copy.ok())
        m_services.pasteboard.setPlainText(copy.value().string());
    else
        m_commandError = copy.error().description();
    changed();
}

}  // namespace nimbril
