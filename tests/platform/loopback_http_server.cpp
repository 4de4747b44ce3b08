#include "tests/platform/loopback_http_server.h"

#include <QHostAddress>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace nimbril::testing {
namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 201:
            return "Created";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

std::string LoopbackHttpServer::Received::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (lowered(key) == lowered(name)) return value;
    return {};
}

LoopbackHttpServer::LoopbackHttpServer() {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            serve(socket);
        }
    });
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path;
}

void LoopbackHttpServer::serve(QTcpSocket* socket) {
    auto bytes = std::make_shared<QByteArray>();
    auto done = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, bytes, done] {
        if (*done) return;  // answered or hanging already
        bytes->append(socket->readAll());
        const auto end = bytes->indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> lines = bytes->left(end).split('\n');
        Received request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0).toStdString();
        request.target = first.value(1).toStdString();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const auto colon = line.indexOf(':');
            if (colon > 0)
                request.headers.emplace_back(line.left(colon).trimmed().toStdString(),
                                             line.mid(colon + 1).trimmed().toStdString());
        }
        // The body the head announced must be here before the request counts as received.
        const qsizetype length = QByteArray::fromStdString(request.header("Content-Length")).toLongLong();
        if (bytes->size() - (end + 4) < length) return;
        request.body = bytes->mid(end + 4, length).toStdString();
        *done = true;
        m_received.push_back(request);
        const std::string path = request.target.substr(0, request.target.find('?'));
        const auto found = m_routes.find(path);
        Reply reply = found == m_routes.end() ? Reply{404, {}, "no route"} : found->second;
        if (request.method == "HEAD") reply.body.clear();
        answer(socket, reply);
    });
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const Reply& reply) {
    if (reply.hang) return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reason(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        out += QByteArray::fromStdString(name) + ": " + QByteArray::fromStdString(value) + "\r\n";
    out += "Connection: close\r\n";
    const QByteArray body = QByteArray::fromStdString(reply.body);
    if (reply.trickleMs > 0) {
        // Never standing still for long, never done.
        socket->write(out + "\r\n");
        auto* timer = new QTimer(socket);
        auto at = std::make_shared<qsizetype>(0);
        const QByteArray piece = body.isEmpty() ? QByteArray("x") : body;
        QObject::connect(timer, &QTimer::timeout, socket, [socket, piece, at] {
            if (socket->state() != QAbstractSocket::ConnectedState) return;
            socket->write(piece.mid(*at % piece.size(), 1));
            ++*at;
        });
        timer->start(reply.trickleMs);
        return;
    }
    if (reply.endless) {
        // Each write that leaves the socket's buffer makes room for the next; it stops when the
        // client closes the connection.
        const QByteArray piece = body.isEmpty() ? QByteArray(64 * 1024, 'x') : body;
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, piece] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024)
                socket->write(piece);
        });
        socket->write(out + "\r\n" + piece);
        return;
    }
    if (reply.chunked) {
        out += "Transfer-Encoding: chunked\r\n\r\n";
        for (qsizetype at = 0; at < body.size(); at += 64 * 1024) {
            const QByteArray piece = body.mid(at, 64 * 1024);
            out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        out += "0\r\n\r\n";
    } else {
        const qsizetype announced = reply.cutShort ? body.size() + 100 : body.size();
        out += "Content-Length: " + QByteArray::number(announced) + "\r\n\r\n" + body;
    }
    socket->write(out);
    socket->disconnectFromHost();
}

FloodingHttpServer::FloodingHttpServer(std::size_t bytes, Flood flood) : m_bytes(bytes), m_flood(flood) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 4);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

FloodingHttpServer::~FloodingHttpServer() {
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
}

std::string FloodingHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void FloodingHttpServer::run() {
    pollfd waiting{m_listener, POLLIN, 0};
    // The test's own time-out ends a client that never comes.
    if (::poll(&waiting, 1, 30'000) <= 0 || !(waiting.revents & POLLIN)) {
        m_ended = true;
        return;
    }
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
        m_ended = true;
        return;
    }
    // A client that stops reading without hanging up cannot hold the test up for ever.
    timeval patience{20, 0};
    ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    m_asked = true;
    if (m_flood == Flood::silent) {
        // Past its patience, a client that never hangs up ends the wait with an error.
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        ::close(client);
        m_ended = true;
        return;
    }
    const std::string answer = m_flood != Flood::body
                                   ? "HTTP/1.1 200 OK\r\n"
                                   : "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    std::string piece(64 * 1024, ' ');
    if (m_flood == Flood::headLines) {
        const std::string line = "X-Filler: " + std::string(1024 - 12, 'x') + "\r\n";
        piece.clear();
        while (piece.size() < 64 * 1024) piece += line;
    } else if (m_flood == Flood::headLine) {
        piece = "X-Filler: " + std::string(64 * 1024, 'x');
    }
    while (m_sent < m_bytes) {
        const std::size_t size = std::min(piece.size(), m_bytes - m_sent);
        const ssize_t written = ::send(client, piece.data(), size, MSG_NOSIGNAL);
        if (written <= 0) break;
        m_sent += static_cast<std::size_t>(written);
    }
    ::close(client);
    m_ended = true;
}

}  // namespace nimbril::testing
