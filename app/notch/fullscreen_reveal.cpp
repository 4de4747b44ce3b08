#include "app/notch/fullscreen_reveal.h"

#include <utility>

namespace nimbril {

void FullscreenReveal::Descent::record(double downward, double at) {
    const bool continues = lastMove && at - *lastMove <= kRunGap;
    if (downward > 0)
        distance = continues ? distance + downward : downward;
    else
        distance = 0;
    lastMove = at;
}

FullscreenReveal::FullscreenReveal(const Clock& clock, ZoneReader reader)
    : m_clock(clock), m_reader(std::move(reader)) {}

std::optional<Rect> FullscreenReveal::revealedZone(const ScreenInfo& screen) {
    const double now = m_clock.now();
    if (m_cached && m_cached->screen == screen.id && now - m_cached->date < kCacheLifetime) return m_cached->zone;
    auto zone = m_reader ? m_reader(screen) : std::nullopt;
    m_cached = Cached{now, screen.id, zone};
    return zone;
}

}  // namespace nimbril
