#include "app/platform/subscription.h"

namespace nimbril {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        cancel();
        m_cancel = std::exchange(other.m_cancel, {});
    }
    return *this;
}

void Subscription::cancel() {
    if (const auto cancel = std::exchange(m_cancel, {})) cancel();
}

}  // namespace nimbril
