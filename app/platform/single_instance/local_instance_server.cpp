#include "app/platform/single_instance/local_instance_server.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QDeadlineTimer>
#include <QPointer>

#include <string>

#include <unistd.h>

#include "app/platform/single_instance/private_socket_folder.h"

namespace nimbril {
namespace {

constexpr int kConnectMilliseconds = 1000;
constexpr int kWriteMilliseconds = 2000;
// A running application answers at once, unless it is still starting or busy for a moment.
constexpr int kAnswerMilliseconds = 10000;
// Requests are a few lines; anything longer is not from a launch of this application.
constexpr qint64 kMaxRequestBytes = 64 * 1024;

QString socketName(const std::filesystem::path& socket) { return QString::fromStdString(socket.string()); }

std::string_view textOf(const QByteArray& bytes) { return std::string_view(bytes.constData(), bytes.size()); }

}  // namespace

LocalInstanceServer::LocalInstanceServer(std::filesystem::path socket, QObject* parent)
    : QObject(parent), m_socket(std::move(socket)) {}

LocalInstanceServer::~LocalInstanceServer() {
    if (m_server) m_server->close();
}

std::optional<LocalInstanceServer::Answer> LocalInstanceServer::forward(const std::filesystem::path& socket,
                                                                        const std::vector<InstanceRequest>& requests) {
    // Links and files go only to an application of this user.
    if (!socketIsUsers(socket, ::getuid())) return std::nullopt;
    QLocalSocket connection;
    connection.connectToServer(socketName(socket));
    if (!connection.waitForConnected(kConnectMilliseconds)) return std::nullopt;
    const std::string text = encodeInstanceRequests(requests);
    connection.write(text.data(), static_cast<qint64>(text.size()));
    while (connection.bytesToWrite() > 0)
        if (!connection.waitForBytesWritten(kWriteMilliseconds)) return std::nullopt;
    // The running application answers, then closes its end.
    QByteArray reply;
    const QDeadlineTimer deadline(kAnswerMilliseconds);
    while (!isWholeInstanceMessage(textOf(reply)) && reply.size() <= kMaxRequestBytes) {
        if (connection.bytesAvailable() == 0 &&
            !connection.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
        reply.append(connection.readAll());
    }
    connection.disconnectFromServer();
    if (connection.state() != QLocalSocket::UnconnectedState) connection.waitForDisconnected(kWriteMilliseconds);
    if (!isWholeInstanceMessage(textOf(reply))) return Answer{};
    return Answer{true, decodeInstanceRequests(textOf(reply))};
}

bool LocalInstanceServer::listen() {
    // Another user's socket, or anything that is no socket, is left alone: neither probed nor
    // replaced (Qt's listening puts its socket in place by renaming over whatever is there).
    if (!socketIsUsers(m_socket, ::getuid())) return false;
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(m_socket, ignored))) {
        // A running application answers; a socket left behind by one that ended does not.
        QLocalSocket probe;
        probe.connectToServer(socketName(m_socket));
        if (probe.waitForConnected(kConnectMilliseconds)) return false;
        QLocalServer::removeServer(socketName(m_socket));
    }
    m_server = std::make_unique<QLocalServer>();
    // Only this user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &LocalInstanceServer::accept);
    return m_server->listen(socketName(m_socket));
}

void LocalInstanceServer::accept() {
    while (QLocalSocket* connection = m_server->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        QPointer<QLocalSocket> guarded(connection);
        connect(connection, &QLocalSocket::readyRead, this, [this, guarded, buffer, answered] {
            if (!guarded || *answered) return;
            buffer->append(guarded->readAll());
            if (buffer->size() > kMaxRequestBytes) {
                guarded->abort();
                return;
            }
            if (!isWholeInstanceMessage(textOf(*buffer))) return;
            *answered = true;
            const std::string answer = encodeInstanceRequests(untakenRequests(decodeInstanceRequests(textOf(*buffer))));
            // Carrying the requests out may have ended the connection.
            if (!guarded) return;
            guarded->write(answer.data(), static_cast<qint64>(answer.size()));
            // Closes once the answer is written.
            guarded->disconnectFromServer();
        });
        connect(connection, &QLocalSocket::disconnected, this, [this, guarded, buffer, answered] {
            if (!guarded) return;
            guarded->deleteLater();
            if (*answered) return;
            // A launch of an earlier version closes its end instead of ending its message.
            buffer->append(guarded->readAll());
            if (buffer->size() > kMaxRequestBytes) return;
            const auto requests = decodeInstanceRequests(textOf(*buffer));
            if (!requests.empty()) untakenRequests(requests);
        });
    }
}

}  // namespace nimbril
