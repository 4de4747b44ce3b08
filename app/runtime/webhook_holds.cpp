// Requests that wait for a person's answer or an extension's: parked under a reply id, each
// ended exactly once.
#include "app/platform/random/secure_random.h"
#include "app/runtime/webhook_reply.h"
#include "app/runtime/webhook_server.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

void WebhookServer::hold(const std::string& replyId, ConnectionId id, double timeoutSeconds, bool watchesHangUp) {
    auto connection = m_connections.find(id);
    if (connection != m_connections.end()) connection->second.phase = Phase::Held;
    Scheduler::TaskId timer = m_scheduler.schedule(timeoutSeconds, [this, replyId] { timeoutHold(replyId); });
    m_pendingHolds.insert_or_assign(replyId, Hold{id, timer, watchesHangUp});
    // The client may have gone while the host was deciding; a card hold then ends at once.
    if (connection == m_connections.end() && watchesHangUp) hangUp(replyId);
}

bool WebhookServer::endHold(const std::string& replyId, int status, const JSONValue& body) {
    auto it = m_pendingHolds.find(replyId);
    if (it == m_pendingHolds.end()) return false;
    Hold hold = it->second;
    m_pendingHolds.erase(it);
    m_heldVesks.erase(replyId);
    m_scheduler.cancel(hold.timer);
    respond(hold.connection, status, body);
    return true;
}

void WebhookServer::timeoutHold(const std::string& replyId) {
    auto card = m_heldVesks.find(replyId);
    std::optional<std::string> veskID;
    if (card != m_heldVesks.end()) veskID = card->second;
    if (!endHold(replyId, 204, JSONValue())) return;
    // An unanswered question leaves the notch with its request.
    if (veskID) onRemoveVesk(*veskID);
}

void WebhookServer::hangUp(const std::string& replyId) { timeoutHold(replyId); }

bool WebhookServer::answer(const std::string& veskID, const VeskAction& action,
                           const std::optional<std::string>& input) {
    auto held =
        std::find_if(m_heldVesks.begin(), m_heldVesks.end(), [&](const auto& entry) { return entry.second == veskID; });
    if (held == m_heldVesks.end()) return false;
    const std::string replyId = held->first;
    JSONValue::Object answer{
        {"id", JSONValue(veskID)}, {"action", JSONValue(action.id)}, {"label", JSONValue(action.label)}};
    if (input && !input->empty()) answer.emplace("input", JSONValue(*input));
    if (!endHold(replyId, 200, JSONValue(std::move(answer)))) {
        m_heldVesks.erase(replyId);
        return false;
    }
    onRemoveVesk(veskID);
    return true;
}

void WebhookServer::releaseHolds(const std::string& veskID) {
    std::vector<std::string> waiting;
    for (const auto& [replyId, card] : m_heldVesks)
        if (card == veskID) waiting.push_back(replyId);
    for (const std::string& replyId : waiting) {
        m_heldVesks.erase(replyId);
        endHold(replyId, 410, errorBody("gone"));
    }
}

void WebhookServer::resolveHeld(const std::string& replyId, int status, std::optional<JSONValue> body) {
    JSONValue reply = body ? std::move(*body) : JSONValue(JSONValue::Object{});
    // The extension answered before the host reported the event held: keep the answer for then.
    if (auto early = m_dispatchingHooks.find(replyId); early != m_dispatchingHooks.end()) {
        if (!early->second) early->second = Reply{status, std::move(reply)};
        return;
    }
    endHold(replyId, status, reply);
}

}  // namespace nimbril
