#include "app/platform/single_instance/local_instance_server.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <string>

#include <unistd.h>

#include "app/platform/single_instance/private_socket_folder.h"

namespace nimbril {
namespace {

constexpr int kConnectMilliseconds = 1000;
constexpr int kWriteMilliseconds = 2000;
// Requests are a few lines; anything longer is not from a launch of this application.
constexpr qint64 kMaxRequestBytes = 64 * 1024;

QString socketName(const std::filesystem::path& socket) { return QString::fromStdString(socket.string()); }

}  // namespace

LocalInstanceServer::LocalInstanceServer(std::filesystem::path socket, QObject* parent)
    : QObject(parent), m_socket(std::move(socket)) {}

LocalInstanceServer::~LocalInstanceServer() {
    if (m_server) m_server->close();
}

bool LocalInstanceServer::forward(const std::filesystem::path& socket, const std::vector<InstanceRequest>& requests) {
    // Links and files go only to an application of this user.
    if (!socketIsUsers(socket, ::getuid())) return false;
    QLocalSocket connection;
    connection.connectToServer(socketName(socket));
    if (!connection.waitForConnected(kConnectMilliseconds)) return false;
    const std::string text = encodeInstanceRequests(requests);
    connection.write(text.data(), static_cast<qint64>(text.size()));
    while (connection.bytesToWrite() > 0)
        if (!connection.waitForBytesWritten(kWriteMilliseconds)) return false;
    // The running application closes its end once it has read everything.
    connection.disconnectFromServer();
    if (connection.state() != QLocalSocket::UnconnectedState) connection.waitForDisconnected(kWriteMilliseconds);
    return true;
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
        QPointer<QLocalSocket> guarded(connection);
        connect(connection, &QLocalSocket::readyRead, this, [guarded, buffer] {
            if (!guarded) return;
            buffer->append(guarded->readAll());
            if (buffer->size() > kMaxRequestBytes) guarded->abort();
        });
        connect(connection, &QLocalSocket::disconnected, this, [this, guarded, buffer] {
            if (!guarded) return;
            buffer->append(guarded->readAll());
            guarded->deleteLater();
            if (buffer->size() > kMaxRequestBytes) return;
            const auto requests = decodeInstanceRequests(std::string_view(buffer->constData(), buffer->size()));
            if (!requests.empty()) onRequests(requests);
        });
    }
}

}  // namespace nimbril
