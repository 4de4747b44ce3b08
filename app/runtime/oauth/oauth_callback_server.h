#pragma once

#include "app/base/result.h"
#include "app/platform/scheduler.h"
#include "app/platform/sockets/loopback_listener.h"
#include "app/runtime/http_request_reader.h"
#include "app/runtime/oauth/oauth_page.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace nimbril {

// The small HTTP server behind the sign-in redirect address: 127.0.0.1:47812 only, one request
// per connection read under a 10-second deadline, every GET handed to the handler, which
// answers with a page. Runs on the owner's thread; the listener feeds it bytes.
class OAuthCallbackServer final : public LoopbackConnectionHandler {
public:
    static constexpr std::uint16_t kPort = 47812;
    static constexpr double kRequestTimeout = 10.0;

    using Query = std::map<std::string, std::string, std::less<>>;
    using Reply = std::function<void(OAuthPage)>;
    // Called once per complete GET with the decoded path and query; answers through `reply`,
    // now or later, once.
    using Handler = std::function<void(const std::string& path, const Query& query, Reply reply)>;

    OAuthCallbackServer(LoopbackListener& listener, Scheduler& scheduler);
    ~OAuthCallbackServer() override;
    OAuthCallbackServer(const OAuthCallbackServer&) = delete;
    OAuthCallbackServer& operator=(const OAuthCallbackServer&) = delete;

    // Keeps the handler and makes sure the server listens; a second start only swaps the
    // handler. Fails with the listener's words when the port cannot be bound.
    Result<void, std::string> start(Handler handler);
    // Stops listening at once; connections being served run to their end; the handler stays.
    void stop();
    bool isListening() const { return m_listening; }

    ConnectionId accept(std::shared_ptr<LoopbackConnection> connection) override;
    void received(ConnectionId id, std::string_view bytes) override;
    void peerClosed(ConnectionId id) override;
    void listenerFailed() override { stop(); }

private:
    struct Connection {
        std::shared_ptr<LoopbackConnection> transport;
        HTTPRequestReader reader;
        Scheduler::TaskId deadline = Scheduler::kNoTask;
    };

    void serve(ConnectionId id, const HTTPParseResult& result);
    // Ends reading: the connection leaves the table and its deadline is cancelled.
    std::shared_ptr<LoopbackConnection> take(ConnectionId id);

    LoopbackListener& m_listener;
    Scheduler& m_scheduler;
    Handler m_handler;
    bool m_listening = false;
    ConnectionId m_next = 1;
    std::unordered_map<ConnectionId, Connection> m_connections;
};

}  // namespace nimbril
