#pragma once

#include <functional>
#include <utility>

#include "app/platform/subscription.h"

namespace nimbril {

// The application's news that a web page was just opened in the browser: whoever opens one
// posts it once, and the notches listen (an onboarding on screen steps aside for the browser).
// Main thread only.
class WebPageNotice {
public:
    void post() const { m_listeners.deliver(); }
    [[nodiscard]] Subscription listen(std::function<void()> listener) {
        return m_listeners.subscribe(std::move(listener));
    }

private:
    HandlerList<> m_listeners;
};

}  // namespace nimbril
