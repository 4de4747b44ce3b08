#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of the web client: answers each path from a
// table, closes the connection after each answer and keeps every request it received.

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <map>
#include <thread>
#include <string>
#include <utility>
#include <vector>

namespace nimbril::testing {

class LoopbackHttpServer {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Reply {
        int status = 200;
        Headers headers;
        std::string body;
        bool hang = false;      // read the request and never answer
        bool chunked = false;   // send the body in chunks, without a length
        bool endless = false;   // after the head, send the body over and over until the client leaves
        bool cutShort = false;  // announce a longer body than is sent, then close
        int trickleMs = 0;      // after the head, send the body one byte each so many ms, over and over
    };

    struct Received {
        std::string method;
        std::string target;  // path and query
        Headers headers;     // in the order sent
        std::string body;    // as much as Content-Length announced
        std::string header(const std::string& name) const;
    };

    LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path) const;
    // Answers requests for `path` (the target without its query); others get 404.
    void route(const std::string& path, Reply reply) { m_routes[path] = std::move(reply); }

    const std::vector<Received>& received() const { return m_received; }
    int connections() const { return m_connections; }

private:
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Reply& reply);

    QTcpServer m_server;
    std::map<std::string, Reply> m_routes;
    std::vector<Received> m_received;
    int m_connections = 0;
};

// A server on a thread of its own that answers one request with a head and then as much of a
// body without a length as the client takes, up to `bytes`: it writes while the client's event
// loop is busy, and counts what the client took before it hung up. Flooding the head instead, it
// sends the status line and then 1 KB header lines, or one header line, that never end the head.
// Silent, it reads the request, answers nothing and ends when the client hangs up.
class FloodingHttpServer {
public:
    enum class Flood { body, headLines, headLine, silent };
    explicit FloodingHttpServer(std::size_t bytes, Flood flood = Flood::body);
    ~FloodingHttpServer();
    FloodingHttpServer(const FloodingHttpServer&) = delete;
    FloodingHttpServer& operator=(const FloodingHttpServer&) = delete;

    std::string url(const std::string& path) const;
    // What the client took of the body: final once `ended`.
    std::size_t sent() const { return m_sent.load(); }
    bool ended() const { return m_ended.load(); }
    // The request's head has come.
    bool asked() const { return m_asked.load(); }

private:
    void run();

    std::size_t m_bytes;
    Flood m_flood;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<std::size_t> m_sent{0};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_asked{false};
    std::thread m_thread;
};

}  // namespace nimbril::testing
