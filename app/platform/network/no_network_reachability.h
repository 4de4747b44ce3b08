#pragma once

#include "app/platform/network/network_reachability.h"

namespace nimbril {

// A run that cannot watch the network: it counts as up and never changes, so a watcher hears
// nothing.
class NoNetworkReachability final : public NetworkReachability {
public:
    void start(std::function<void(bool isUp)>) override {}
    void stop() override {}
    bool isUp() const override { return true; }
};

}  // namespace nimbril
