#pragma once

#include <QObject>
#include <QMetaObject>

#include "app/platform/network/network_reachability.h"

namespace nimbril {

// Reachability from Qt's network information (NetworkManager on Linux): online counts as up;
// without a backend, or where the backend cannot tell, the network counts as up.
class QtNetworkReachability final : public QObject, public NetworkReachability {
    Q_OBJECT
public:
    explicit QtNetworkReachability(QObject* parent = nullptr);
    ~QtNetworkReachability() override;

    void start(std::function<void(bool)> changed) override;
    void stop() override;

private:
    void report();

    std::function<void(bool)> m_changed;
    QMetaObject::Connection m_connection;
    unsigned m_generation = 0;  // a report queued before stop() or a new start() is dropped
};

}  // namespace nimbril
