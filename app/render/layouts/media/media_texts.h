#pragma once

#include <optional>
#include <string>

#include "app/model/media_content.h"
#include "app/model/store/vesk.h"

namespace nimbril::MediaTexts {

// The row's line under the title: the artist, even an empty one, else the playing app; none
// when neither is there.
std::optional<std::string> rowLine(const MediaContent& content);

// The hero's line under the title: artist and album (or, without an album, the app), the
// missing and empty ones dropped, joined by " · "; none when nothing is left.
std::optional<std::string> heroLine(const MediaContent& content);

// "Song, Ann, playing": title, artist when present, and whether it plays.
std::string accessibilityLabel(const MediaContent& content);

// The symbol the artwork shows without an image: the card's icon, else its source's, else
// "circle.fill".
std::string placeholderSymbol(const Vesk& vesk);

// The hero shows its scrubber only for content with both a duration and an elapsed time.
bool showsScrubber(const MediaContent& content);

// The ear's glance: "waveform" while playing, "pause.fill" while paused.
struct Glance {
    std::string symbol;
    std::string spoken;
};
Glance glance(const MediaContent& content);

}  // namespace nimbril::MediaTexts
