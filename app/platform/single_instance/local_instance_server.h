#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/base/wired.h"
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

    // What the running application said of forwarded requests.
    struct Answer {
        // False when it said nothing in time (still starting, or of a version that never answers):
        // it still carries the requests out once it gets to them.
        bool answered = false;
        // The requests it did not take.
        std::vector<InstanceRequest> refused;
    };

    // Hands `requests` to the application listening on `socket` and waits up to ten seconds for
    // its answer. None when they were not delivered: none listens there (or it stopped answering
    // within a second or two), or the socket is not this user's.
    static std::optional<Answer> forward(const std::filesystem::path& socket,
                                         const std::vector<InstanceRequest>& requests);

    // Starts listening; a socket of this user left behind by an application that ended is
    // replaced. False when another application answers there, the socket is another user's, or
    // it cannot be made.
    bool listen();

    // Carries out a later launch's requests and answers those it did not take.
    Wired<std::vector<InstanceRequest>(const std::vector<InstanceRequest>&)> untakenRequests{
        "LocalInstanceServer::untakenRequests"};

private:
    void accept();

    std::filesystem::path m_socket;
    std::unique_ptr<QLocalServer> m_server;
};

}  // namespace nimbril
