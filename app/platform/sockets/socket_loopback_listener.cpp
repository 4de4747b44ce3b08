#include "app/platform/sockets/socket_loopback_listener.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace nimbril {
namespace {

constexpr std::size_t kReadChunk = 65536;
// Accepting stops after this many per wake so requests already accepted get their turn.
constexpr int kAcceptBatch = 64;
// How long and how much a connection whose answer is out goes on reading its client's bytes
// before it closes anyway: enough for a local client to finish sending the largest body.
constexpr int kLingerMilliseconds = 3000;
constexpr std::size_t kLingerBytes = 4 * 1024 * 1024;

// One accepted connection: reads go to the handler until it answers or closes; a reply that
// does not fit the socket at once is finished by a write watch that keeps the object alive.
class SocketConnection final : public LoopbackConnection, public std::enable_shared_from_this<SocketConnection> {
public:
    explicit SocketConnection(int fd) : m_fd(fd) {}
    // Never reached inside a watch's own signal (each way there lets its watches go first), so
    // the watches go at once: a lingering connection ended with the application leaves none.
    ~SocketConnection() override {
        m_readWatch.reset();
        m_writeWatch.reset();
        release();
    }

    void begin(LoopbackConnectionHandler& handler, LoopbackConnectionHandler::ConnectionId id) {
        m_handler = &handler;
        m_id = id;
        // The request has often arrived with the connection; serve it without a watch if so.
        readAvailable();
        if (m_finished || m_readClosed) return;
        m_readWatch = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_readWatch.get(), &QSocketNotifier::activated, m_readWatch.get(), [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->readAvailable();
        });
    }

    void send(std::string bytes) override {
        if (m_finished || m_fd < 0) return;
        m_unsent += bytes;
        writePending();
    }

    void sendAndClose(std::string bytes) override {
        m_finished = true;
        dropWatch(m_readWatch);
        m_unsent += bytes;
        writePending();
    }

    void close() override {
        m_finished = true;
        release();
    }

private:
    void readAvailable() {
        auto keep = shared_from_this();
        char buffer[kReadChunk];
        while (!m_finished && !m_readClosed) {
            ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                m_handler->received(m_id, std::string_view(buffer, static_cast<std::size_t>(got)));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // End of stream or a connection error: nothing more will come.
            m_readClosed = true;
            dropWatch(m_readWatch);
            m_handler->peerClosed(m_id);
        }
    }

    void writePending() {
        while (!m_unsent.empty()) {
            ssize_t sent = ::send(m_fd, m_unsent.data(), m_unsent.size(), MSG_NOSIGNAL);
            if (sent >= 0) {
                m_unsent.erase(0, static_cast<std::size_t>(sent));
                continue;
            }
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (!m_writeWatch) {
                    m_keepAlive = shared_from_this();
                    m_writeWatch = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
                    QObject::connect(m_writeWatch.get(), &QSocketNotifier::activated, m_writeWatch.get(),
                                     [this] { writePending(); });
                }
                return;
            }
            // A failed send is ignored: the connection closes once the final answer is given.
            m_unsent.clear();
            break;
        }
        // An interim answer is out: reading goes on, and whoever holds the connection keeps it.
        if (!m_finished) {
            dropWatch(m_writeWatch);
            m_keepAlive.reset();  // may destroy this object: nothing after it
            return;
        }
        lingerThenRelease();
        m_keepAlive.reset();  // may destroy this object: nothing after it
    }

    // Closing with unread bytes in the socket resets the connection, and a reset can destroy the
    // answer before a client that is still sending (a body refused unread) reads it. So the
    // client is told that nothing more comes, and what it still sends is read and dropped until
    // it closes its side, or for a bounded while and amount: memory never holds what it sends.
    void lingerThenRelease() {
        dropWatch(m_writeWatch);
        ::shutdown(m_fd, SHUT_WR);
        if (drainedToTheEnd()) {
            release();
            return;
        }
        // The timer holds the connection while it lingers, and ends it at the latest with the
        // application, its parent where they share the thread.
        QCoreApplication* application = QCoreApplication::instance();
        m_lingerTimer =
            new QTimer(application && application->thread() == QThread::currentThread() ? application : nullptr);
        m_lingerTimer->setSingleShot(true);
        QObject::connect(m_lingerTimer, &QTimer::timeout, m_lingerTimer,
                         [self = shared_from_this()] { self->endLingering(); });
        m_lingerTimer->start(kLingerMilliseconds);
        m_readWatch = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_readWatch.get(), &QSocketNotifier::activated, m_readWatch.get(), [weak = weak_from_this()] {
            auto self = weak.lock();
            if (self && self->drainedToTheEnd()) self->endLingering();
        });
    }

    // Whether the peer has closed, failed or sent more than a lingering takes.
    bool drainedToTheEnd() {
        char scratch[kReadChunk];
        while (true) {
            const ssize_t got = ::recv(m_fd, scratch, sizeof scratch, MSG_DONTWAIT);
            if (got > 0) {
                m_drained += static_cast<std::size_t>(got);
                if (m_drained > kLingerBytes) return true;
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            return !(got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
        }
    }

    void endLingering() {
        release();
        if (QTimer* timer = std::exchange(m_lingerTimer, nullptr)) {
            timer->stop();
            timer->deleteLater();  // drops the hold on this object: nothing after it
        }
    }

    static void dropWatch(std::unique_ptr<QSocketNotifier>& watch) {
        if (!watch) return;
        watch->setEnabled(false);
        // The watch may be the sender of the signal being handled.
        watch.release()->deleteLater();
    }

    void release() {
        dropWatch(m_readWatch);
        dropWatch(m_writeWatch);
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

    int m_fd;
    LoopbackConnectionHandler* m_handler = nullptr;
    LoopbackConnectionHandler::ConnectionId m_id = 0;
    bool m_finished = false;
    bool m_readClosed = false;
    std::string m_unsent;
    std::unique_ptr<QSocketNotifier> m_readWatch;
    std::unique_ptr<QSocketNotifier> m_writeWatch;
    std::shared_ptr<SocketConnection> m_keepAlive;
    QTimer* m_lingerTimer = nullptr;
    std::size_t m_drained = 0;
};

}  // namespace

SocketLoopbackListener::SocketLoopbackListener(QObject* parent) : QObject(parent) {}

SocketLoopbackListener::~SocketLoopbackListener() { close(); }

Result<std::uint16_t, std::string> SocketLoopbackListener::listen(std::uint16_t port,
                                                                  LoopbackConnectionHandler& handler) {
    close();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::string(std::strerror(errno));
    auto fail = [fd] {
        std::string message = std::strerror(errno);
        ::close(fd);
        return message;
    };
    int yes = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0) return fail();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return fail();
    if (::listen(fd, SOMAXCONN) != 0) return fail();
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return fail();

    m_fd = fd;
    m_handler = &handler;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SocketLoopbackListener::acceptPending);
    return static_cast<std::uint16_t>(ntohs(address.sin_port));
}

void SocketLoopbackListener::close() {
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater();
    }
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_handler = nullptr;
}

void SocketLoopbackListener::acceptPending() {
    for (int i = 0; i < kAcceptBatch && m_fd >= 0; ++i) {
        int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors: pause accepting briefly instead of spinning on the queue.
                m_notifier->setEnabled(false);
                QTimer::singleShot(100, this, [this] {
                    if (m_notifier) m_notifier->setEnabled(true);
                });
                return;
            }
            LoopbackConnectionHandler* handler = m_handler;
            close();
            if (handler) handler->listenerFailed();
            return;
        }
        auto connection = std::make_shared<SocketConnection>(fd);
        LoopbackConnectionHandler::ConnectionId id = m_handler->accept(connection);
        if (id != 0) connection->begin(*m_handler, id);
    }
}

}  // namespace nimbril
