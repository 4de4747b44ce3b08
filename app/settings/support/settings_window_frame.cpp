#include "app/settings/support/settings_window_frame.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "app/platform/defaults/defaults_store.h"

namespace nimbril {
namespace SettingsWindowFrame {
namespace {

std::int64_t overlap(const WindowFrame& a, const WindowFrame& b) {
    const std::int64_t width = std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width) -
                               std::max<std::int64_t>(a.x, b.x);
    const std::int64_t height = std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height) -
                                std::max<std::int64_t>(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

// The start that keeps a span of `length` within [start, start + room), or at `start` when it
// cannot fit.
int within(int position, int length, int start, int room) {
    const std::int64_t last = std::int64_t{start} + room - length;
    if (last < start) return start;
    return static_cast<int>(std::clamp<std::int64_t>(position, start, last));
}

}  // namespace

std::string encode(const WindowFrame& frame) {
    return std::to_string(frame.x) + " " + std::to_string(frame.y) + " " + std::to_string(frame.width) + " " +
           std::to_string(frame.height);
}

std::optional<WindowFrame> decode(std::string_view text) {
    int values[4] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != ' ') return std::nullopt;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc()) return std::nullopt;
        at = next;
    }
    if (at != end || values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return WindowFrame{values[0], values[1], values[2], values[3]};
}

WindowFrame place(const std::optional<WindowFrame>& saved, const std::vector<WindowFrame>& screens,
                  const WindowFrame& minimum, const WindowFrame& ideal) {
    WindowFrame frame = saved.value_or(ideal);
    if (!saved && !screens.empty()) {
        const WindowFrame& screen = screens.front();
        frame.x = static_cast<int>(screen.x + (std::int64_t{screen.width} - ideal.width) / 2);
        frame.y = static_cast<int>(screen.y + (std::int64_t{screen.height} - ideal.height) / 2);
    }
    frame.width = std::max(frame.width, minimum.width);
    frame.height = std::max(frame.height, minimum.height);
    if (screens.empty()) return frame;
    const WindowFrame* home = &screens.front();
    std::int64_t most = 0;
    for (const WindowFrame& screen : screens)
        if (const std::int64_t shared = overlap(frame, screen); shared > most) {
            most = shared;
            home = &screen;
        }
    frame.x = within(frame.x, frame.width, home->x, home->width);
    frame.y = within(frame.y, frame.height, home->y, home->height);
    return frame;
}

}  // namespace SettingsWindowFrame

std::optional<WindowFrame> SettingsWindowFrameStore::saved() const {
    const auto text = m_suite.stringValue(SettingsWindowFrame::kKey);
    return text ? SettingsWindowFrame::decode(*text) : std::nullopt;
}

void SettingsWindowFrameStore::save(const WindowFrame& frame) {
    m_suite.set(SettingsWindowFrame::kKey, SettingsWindowFrame::encode(frame));
}

}  // namespace nimbril
