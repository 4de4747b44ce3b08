#pragma once

#include "app/platform/sockets/loopback_listener.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace nimbril {

// A loopback listener on plain non-blocking sockets watched by the Qt event loop of the
// owning thread: bound to 127.0.0.1 only, with address reuse but never port sharing, so no
// other process can take a share of the connections (and the secrets they carry).
class SocketLoopbackListener final : public QObject, public LoopbackListener {
    Q_OBJECT
public:
    explicit SocketLoopbackListener(QObject* parent = nullptr);
    ~SocketLoopbackListener() override;

    Result<std::uint16_t, std::string> listen(std::uint16_t port, LoopbackConnectionHandler& handler) override;
    void close() override;

private:
    void acceptPending();

    int m_fd = -1;
    LoopbackConnectionHandler* m_handler = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace nimbril
