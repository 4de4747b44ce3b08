#pragma once

#include <QObject>
#include <QMetaObject>

#include "app/platform/network/network_reachability.h"

namespace nimbril {

// Reachability from Qt's network information (NetworkManager on Linux): online counts as up;
// without a backend, or where the backend cannot tell, the network counts as up.
// Main thread only.
class QtNetworkReachability final : public NetworkReachability {
public:
    QtNetworkReachability();
    ~QtNetworkReachability() override;

    void start(std::function<void(bool)> changed) override;
    void stop() override;
    bool isUp() const override;

private:
    void report();

    // Owns the connection and the queued first report, so neither outlives this object.
    QObject m_receiver;
    std::function<void(bool)> m_changed;
    QMetaObject::Connection m_connection;
    unsigned m_generation = 0;  // a report queued before stop() or a new start() is dropped
};

}  // namespace nimbril
