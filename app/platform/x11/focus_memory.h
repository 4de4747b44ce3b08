#pragma once
// Which window gets the keyboard back: the active window, else the one with the input focus, as
// long as it is not a window of this program.

#include <cstdint>
#include <optional>

namespace nimbril {

struct FocusCandidate {
    std::uint32_t window = 0;
    bool ownWindow = false;
};

class FocusMemory {
public:
    // `active` from the window manager's hint, `focused` from the server's input focus; none or
    // window 0 means the server had nothing there.
    void offer(const std::optional<FocusCandidate>& active, const std::optional<FocusCandidate>& focused);
    // The remembered window, forgotten by taking it.
    std::optional<std::uint32_t> take();

private:
    std::optional<std::uint32_t> m_window;
};

}  // namespace nimbril
