#pragma once

#include <functional>

#include "app/platform/subscription.h"

namespace nimbril {

// What a port offers its users when "something changed" is all there is to say: they subscribe,
// the backend tells them. Main thread only.
class ChangeNotifier {
public:
    [[nodiscard]] Subscription subscribe(std::function<void()> handler) {
        return m_changes.subscribe(std::move(handler));
    }

protected:
    ~ChangeNotifier() = default;
    void changed() { m_changes.deliver(); }

private:
    HandlerList<> m_changes;
};

}  // namespace nimbril
