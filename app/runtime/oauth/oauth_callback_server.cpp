#include "app/runtime/oauth/oauth_callback_server.h"

#include "app/runtime/http_request_parser.h"

namespace nimbril {

OAuthCallbackServer::OAuthCallbackServer(LoopbackListener& listener, Scheduler& scheduler)
    : m_listener(listener), m_scheduler(scheduler) {}

OAuthCallbackServer::~OAuthCallbackServer() {
    stop();
    for (auto& [id, connection] : m_connections) {
        m_scheduler.cancel(connection.deadline);
        connection.transport->close();
    }
}

Result<void, std::string> OAuthCallbackServer::start(Handler handler) {
    m_handler = std::move(handler);
    if (m_listening) return {};
    // The providers know only this address, so no other port is tried.
    auto bound = m_listener.listen(kPort, *this);
    if (!bound.ok()) return bound.error();
    m_listening = true;
    return {};
}

void OAuthCallbackServer::stop() {
    if (m_listening) m_listener.close();
    m_listening = false;
}

OAuthCallbackServer::ConnectionId OAuthCallbackServer::accept(std::shared_ptr<LoopbackConnection> connection) {
    const ConnectionId id = m_next++;
    Connection& entry = m_connections[id];
    entry.transport = std::move(connection);
    // A request that is not whole in time is dropped without an answer.
    entry.deadline = m_scheduler.schedule(kRequestTimeout, [this, id] {
        auto found = m_connections.find(id);
        if (found == m_connections.end()) return;
        found->second.deadline = Scheduler::kNoTask;
        if (auto transport = take(id)) transport->close();
    });
    return id;
}

void OAuthCallbackServer::received(ConnectionId id, std::string_view bytes) {
    auto found = m_connections.find(id);
    if (found == m_connections.end()) return;
    // Taken from the reader first: serving ends the connection, and its reader with it.
    const HTTPParseResult result = std::move(found->second.reader.add(bytes));
    serve(id, result);
}

void OAuthCallbackServer::peerClosed(ConnectionId id) {
    if (auto transport = take(id)) transport->close();
}

std::shared_ptr<LoopbackConnection> OAuthCallbackServer::take(ConnectionId id) {
    auto found = m_connections.find(id);
    if (found == m_connections.end()) return nullptr;
    m_scheduler.cancel(found->second.deadline);
    auto transport = std::move(found->second.transport);
    m_connections.erase(found);
    return transport;
}

void OAuthCallbackServer::serve(ConnectionId id, const HTTPParseResult& result) {
    if (result.kind == HTTPParseResult::Kind::Incomplete) return;
    std::shared_ptr<LoopbackConnection> transport = take(id);
    if (result.kind != HTTPParseResult::Kind::Complete || result.request->method != "GET" || !m_handler)
        return transport->sendAndClose(OAuthPage::notFound().response());
    auto answered = std::make_shared<bool>(false);
    // A copy: the handler may start the server again and swap the stored one.
    const Handler handler = m_handler;
    handler(result.request->path, result.request->query, [transport, answered](OAuthPage page) {
        if (*answered) return;
        *answered = true;
        transport->sendAndClose(page.response());
    });
}

}  // namespace nimbril
