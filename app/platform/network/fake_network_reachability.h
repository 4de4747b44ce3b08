#pragma once

#include "app/platform/network/network_reachability.h"

namespace nimbril {

// Reachability for tests: reports only what the test sends, and only while watched.
class FakeNetworkReachability final : public NetworkReachability {
public:
    void start(std::function<void(bool)> changed) override {
        m_changed = std::move(changed);
        ++starts;
    }
    void stop() override { m_changed = nullptr; }
    bool isUp() const override { return up; }

    bool isWatched() const { return static_cast<bool>(m_changed); }
    // Reports to the watcher, if any, and is what isUp() answers from now on.
    void report(bool isUp) {
        up = isUp;
        if (m_changed) m_changed(isUp);
    }

    int starts = 0;
    bool up = true;

private:
    std::function<void(bool)> m_changed;
};

}  // namespace nimbril
