#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/platform/single_instance/instance_request.h"

class QLocalServer;

namespace nimbril {

// The running application's local socket: a later launch hands it its requests and ends.
// Main thread only.
class LocalInstanceServer final : public QObject {
    Q_OBJECT
public:
    explicit LocalInstanceServer(std::filesystem::path socket, QObject* parent = nullptr);
    ~LocalInstanceServer() override;

    // Hands `requests` to the application listening on `socket`; true once they were delivered,
    // false when none listens there (or it stopped answering within a second or two), or the
    // socket is not this user's.
    static bool forward(const std::filesystem::path& socket, const std::vector<InstanceRequest>& requests);

    // Starts listening; a socket of this user left behind by an application that ended is
    // replaced. False when another application answers there, the socket is another user's, or
    // it cannot be made.
    bool listen();

    std::function<void(const std::vector<InstanceRequest>&)> onRequests = [](const auto&) {};

private:
    void accept();

    std::filesystem::path m_socket;
    std::unique_ptr<QLocalServer> m_server;
};

}  // namespace nimbril
