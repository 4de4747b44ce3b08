#include "app/sources/builtins/nowplaying/now_playing_track.h"

#include <algorithm>

#include "app/model/unicode_text.h"

namespace nimbril {

std::string NowPlayingTrack::identity() const { return lowercased(title) + '\x1f' + lowercased(artist.value_or("")); }

NowPlayingTrack NowPlayingTrack::toggled(double now) const {
    NowPlayingTrack next = *this;
    if (!elapsed) {
        next.elapsedAt.reset();
    } else {
        if (isPlaying && elapsedAt) {
            double position = *elapsed + std::max(0.0, now - *elapsedAt);
            if (duration) position = std::min(position, *duration);
            next.elapsed = position;
        }
        next.elapsedAt = now;
    }
    next.isPlaying = !isPlaying;
    return next;
}

}  // namespace nimbril
