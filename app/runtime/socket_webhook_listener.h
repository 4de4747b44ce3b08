#pragma once

#include "app/runtime/webhook_transport.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace nimbril {

// The local API's listener on plain non-blocking sockets watched by the Qt event loop of the
// owning thread: bound to 127.0.0.1 only, with address reuse but never port sharing, so no
// other process can take a share of the requests and their tokens.
class SocketWebhookListener final : public QObject, public WebhookListener {
    Q_OBJECT
public:
    explicit SocketWebhookListener(QObject* parent = nullptr);
    ~SocketWebhookListener() override;

    std::variant<std::uint16_t, std::string> listen(std::uint16_t port, WebhookServer& server) override;
    void close() override;

private:
    void acceptPending();

    int m_fd = -1;
    WebhookServer* m_server = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace nimbril
