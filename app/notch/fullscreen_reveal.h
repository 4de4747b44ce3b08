#pragma once

#include "app/platform/clock.h"
#include "app/platform/screens/screen_source.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace nimbril {

// The strip a full-screen application reveals at the top of its screen when the pointer
// reaches the edge, and how far the pointer has been travelling down: a pointer moving down
// into that strip is not aiming at the notch.
class FullscreenReveal {
public:
    // Downward travel of the current run of moves.
    struct Descent {
        double distance = 0;
        std::optional<double> lastMove;

        // `downward` is positive when the pointer moved down. A move more than 0.08 s after
        // the previous one starts a new run; a move that is not downward ends it at 0.
        void record(double downward, double at);
        void reset() { *this = Descent{}; }

        friend bool operator==(const Descent&, const Descent&) = default;
    };

    // One uncached read of the revealed strip on a screen; the X11 desktop reveals none.
    using ZoneReader = std::function<std::optional<Rect>(const ScreenInfo&)>;

    FullscreenReveal(const Clock& clock, ZoneReader reader);

    // Reads are reused for 0.15 s while the same screen is asked about, since moves come in
    // bursts and each read walks the whole window list.
    std::optional<Rect> revealedZone(const ScreenInfo& screen);

    static constexpr double kRunGap = 0.08;
    static constexpr double kCacheLifetime = 0.15;

private:
    struct Cached {
        double date = 0;
        std::uint32_t screen = 0;
        std::optional<Rect> zone;
    };

    const Clock& m_clock;
    ZoneReader m_reader;
    std::optional<Cached> m_cached;
};

}  // namespace nimbril
