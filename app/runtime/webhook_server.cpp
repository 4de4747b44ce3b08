#include "app/runtime/webhook_server.h"

#include "app/base/local_api.h"

#include "app/platform/files/atomic_file.h"
#include "app/platform/random/secure_random.h"
#include "app/runtime/webhook_reply.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <system_error>

namespace nimbril {
namespace {

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace

std::string WebhookServerError::description() const {
    switch (code) {
        case Code::NoPortAvailable:
            return "No local port was available for the webhook server.";
        case Code::ConfigWriteFailed:
            return "Could not write webhook.json.";
        case Code::Listener:
        case Code::Folder:
            return detail;
    }
    return detail;
}

std::string WebhookServerError::logText() const {
    switch (code) {
        case Code::NoPortAvailable:
            return "noPortAvailable";
        case Code::ConfigWriteFailed:
            return "configWriteFailed";
        case Code::Listener:
        case Code::Folder:
            return detail;
    }
    return detail;
}

WebhookServer::WebhookServer(std::filesystem::path configFile, std::string version, LoopbackListener& listener,
                             Scheduler& scheduler, const Clock& clock, BackgroundWork* background)
    : m_configFile(std::move(configFile)),
      m_version(std::move(version)),
      m_listener(listener),
      m_scheduler(scheduler),
      m_clock(clock),
      m_background(background),
      m_sliceSize(kFirstSlice),
      m_self(std::make_shared<WebhookServer*>(this)) {
    // Whole seconds since 1970; a clock outside the int64 range (never in practice) starts at 0.
    double now = std::floor(clock.now());
    m_nextStampedSeq = (std::isfinite(now) && std::fabs(now) < 9e18) ? static_cast<std::int64_t>(now) : 0;
}

WebhookServer::~WebhookServer() {
    stop();
    *m_self = nullptr;
}

Result<void, WebhookServerError> WebhookServer::start(std::uint16_t preferredPort, int maxAttempts) {
    if (m_listening) return {};
    WebhookServerError lastError{WebhookServerError::Code::NoPortAvailable, {}};
    const int attempts = maxAttempts < 1 ? 1 : maxAttempts;
    for (int i = 0; i < attempts; ++i) {
        std::uint16_t candidate = preferredPort == 0 ? 0 : static_cast<std::uint16_t>((preferredPort + i) % 65536);
        if (preferredPort != 0 && candidate == local_api::kOAuthCallbackPort) continue;
        auto bound = m_listener.listen(candidate, *this);
        if (!bound.ok()) {
            lastError = {WebhookServerError::Code::Listener, bound.error()};
            if (preferredPort == 0) return lastError;
            continue;
        }
        m_listening = true;
        m_port = *bound;
        m_token = generateToken(32);
        auto written = writeConfigFile();
        if (written.ok()) return {};
        // A listener whose token no client can learn must not keep serving.
        m_listener.close();
        m_listening = false;
        m_port.reset();
        m_token.clear();
        lastError = written.error();
        if (preferredPort == 0) return lastError;
    }
    return lastError;
}

Result<void, WebhookServerError> WebhookServer::writeConfigFile() {
    if (!m_port) return {};
    nlohmann::json endpoint = {{"port", *m_port}, {"token", m_token}};
    std::error_code ec;
    std::filesystem::create_directories(m_configFile.parent_path(), ec);
    if (ec) return WebhookServerError{WebhookServerError::Code::Folder, ec.message()};
    if (!writeFileAtomically(m_configFile, endpoint.dump(), 0600).ok())
        return WebhookServerError{WebhookServerError::Code::ConfigWriteFailed, {}};
    return {};
}

void WebhookServer::stop() {
    if (m_listening) m_listener.close();
    m_listening = false;
    m_port.reset();

    auto connections = std::move(m_connections);
    m_connections.clear();
    m_deadlines.clear();
    m_unproven.clear();
    m_scheduler.cancel(m_deadlineTimer);
    m_deadlineTimer = Scheduler::kNoTask;
    for (auto& [id, connection] : connections) connection.transport->close();

    // Their connections are closed already, so nothing reaches those clients.
    auto holds = std::move(m_pendingHolds);
    m_pendingHolds.clear();
    for (auto& [replyId, hold] : holds) m_scheduler.cancel(hold.timer);
    m_heldVesks.clear();
    m_dispatchingHooks.clear();
    // A decoding under way finds its post gone when it is done.
    m_intakes.clear();
    m_scheduler.cancel(m_intakeTask);
    m_intakeTask = Scheduler::kNoTask;
}

void WebhookServer::listenerFailed() {
    m_listening = false;
    m_port.reset();
}

WebhookServer::ConnectionId WebhookServer::accept(std::shared_ptr<LoopbackConnection> connection) {
    if (m_connections.size() >= kMaxConcurrentConnections) {
        if (m_unproven.empty()) {
            connection->close();
            return 0;
        }
        const ConnectionId oldest = *m_unproven.begin();
        std::shared_ptr<LoopbackConnection> transport = std::move(m_connections.at(oldest).transport);
        dropConnection(oldest);
        transport->close();
    }
    ConnectionId id = m_nextConnection++;
    m_connections.emplace(id, Connection{std::move(connection), HTTPRequestReader(), Phase::Reading});
    m_deadlines.emplace(id, m_clock.now() + kRequestTimeout);
    m_unproven.insert(m_unproven.end(), id);
    armDeadlineTimer();
    return id;
}

void WebhookServer::received(ConnectionId id, std::string_view bytes) {
    auto it = m_connections.find(id);
    // Bytes after a whole request (also while it is held) are read and ignored.
    if (it == m_connections.end() || it->second.phase != Phase::Reading) return;
    Connection& connection = it->second;
    // The reader's own result, taken (moved) when it is served.
    HTTPParseResult& result = connection.reader.add(bytes);
    connection.askedForHead = connection.reader.askedForHead();
    if (const HTTPRequest* head = connection.reader.head(); head && !connection.headLookedAt) {
        connection.headLookedAt = true;
        // A head without the token is answered as it comes and its body is never read: unread
        // bodies cost nothing, however many senders there are. One with the token keeps its
        // connection while the body is on its way.
        if (!authorised(*head)) {
            respond(id, 401, errorBody("unauthorized"));
            return;
        }
        m_unproven.erase(id);
        // A client that waits to be told before it sends its body learns now that it may.
        if (connection.reader.headExpectsContinue()) connection.transport->send(std::string(kContinue));
    }
    serve(id, std::move(result));
}

void WebhookServer::serve(ConnectionId id, HTTPParseResult result) {
    auto it = m_connections.find(id);
    if (it == m_connections.end()) return;
    switch (result.kind) {
        case HTTPParseResult::Kind::Incomplete:
            return;
        case HTTPParseResult::Kind::TooLarge:
            respond(id, 413, errorBody("body too large"));
            return;
        case HTTPParseResult::Kind::Malformed:
            respond(id, 400, errorBody(httpProblemPhrase(result.problem)));
            return;
        case HTTPParseResult::Kind::LengthRequired:
            respond(id, 411, errorBody(httpProblemPhrase(result.problem)));
            return;
        case HTTPParseResult::Kind::VersionNotSupported:
            respond(id, 505, errorBody(httpProblemPhrase(result.problem)));
            return;
        case HTTPParseResult::Kind::TargetTooLong:
            respond(id, 414, errorBody(httpProblemPhrase(result.problem)));
            return;
        case HTTPParseResult::Kind::Complete:
            it->second.phase = Phase::Routing;
            it->second.reader = HTTPRequestReader();
            m_deadlines.erase(id);
            m_unproven.erase(id);
            handle(id, *result.request);
            return;
    }
}

void WebhookServer::peerClosed(ConnectionId id) {
    auto it = m_connections.find(id);
    if (it == m_connections.end()) return;
    switch (it->second.phase) {
        case Phase::Reading:
            // A request cut short gets no reply.
            it->second.transport->close();
            dropConnection(id);
            return;
        case Phase::Routing:
            return;  // the host's answer goes into the closed connection
        case Phase::Held:
            for (auto& [replyId, hold] : m_pendingHolds) {
                if (hold.connection == id && hold.watchesHangUp) {
                    std::string found = replyId;
                    hangUp(found);
                    return;
                }
            }
            return;
    }
}

void WebhookServer::respond(ConnectionId id, int status, const JSONValue& body, std::string_view allow) {
    auto it = m_connections.find(id);
    if (it == m_connections.end()) return;
    // Whatever answers a HEAD request, its head alone goes out (RFC 9110 9.3.2).
    const ReplyFraming framing{.allow = allow, .withoutBody = it->second.askedForHead};
    std::shared_ptr<LoopbackConnection> transport = std::move(it->second.transport);
    dropConnection(id);
    transport->sendAndClose(encodeReply(status, body, framing));
}

void WebhookServer::dropConnection(ConnectionId id) {
    m_connections.erase(id);
    m_deadlines.erase(id);
    m_unproven.erase(id);
}

void WebhookServer::armDeadlineTimer() {
    if (m_deadlineTimer != Scheduler::kNoTask || m_deadlines.empty()) return;
    m_deadlineTimer = m_scheduler.schedule(m_deadlines.begin()->second - m_clock.now(), [this] {
        m_deadlineTimer = Scheduler::kNoTask;
        deadlinesPassed();
    });
}

void WebhookServer::deadlinesPassed() {
    const double now = m_clock.now();
    while (!m_deadlines.empty() && m_deadlines.begin()->second <= now) {
        ConnectionId id = m_deadlines.begin()->first;
        m_deadlines.erase(m_deadlines.begin());
        respond(id, 408, errorBody("request timed out"));
    }
    armDeadlineTimer();
}

}  // namespace nimbril
