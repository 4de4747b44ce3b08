#include "app/platform/x11/focus_memory.h"

namespace nimbril {

namespace {

// 0 is no window and 1 the pointer root: neither can be handed the keyboard back.
bool isRealWindow(const std::optional<FocusCandidate>& candidate) { return candidate && candidate->window > 1; }

}  // namespace

void FocusMemory::offer(const std::optional<FocusCandidate>& active, const std::optional<FocusCandidate>& focused) {
    const auto& candidate = isRealWindow(active) ? active : focused;
    if (!isRealWindow(candidate) || candidate->ownWindow) return;
    m_window = candidate->window;
}

std::optional<std::uint32_t> FocusMemory::take() {
    auto window = m_window;
    m_window.reset();
    return window;
}

}  // namespace nimbril
