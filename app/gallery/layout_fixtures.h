#pragma once

#include <optional>
#include <string>

#include "app/gallery/fixture_slots.h"
#include "app/model/store/vesk_source.h"
#include "app/model/vesk_payload.h"

namespace nimbril::LayoutFixtures {

// Sample cards of the built-in sources: a song playing, the weather, a focus timer with
// `remaining` seconds to go and the battery.
VeskPayload song(double now);
VeskPayload weather(double now);
VeskPayload timer(double remaining, double now);
VeskPayload battery(double now);

// The timer's source, in the timer descriptor's orange.
const VeskSource& timerSource();

// The side of the sample cover in points; it is drawn at twice that in pixels.
inline constexpr int kArtworkPoints = 240;

// A file URL of the sample cover "nimbril-gallery-artwork.png" in the gallery's private folder
// under `temporaryRoot` ($TMPDIR when none). A file there is reused only when it reads back as a
// PNG of the cover's size, so a file an interrupted run left half written is drawn again. The
// URL is answered even when the cover could not be written; the card then draws its placeholder.
std::string artworkURL(const std::optional<std::string>& temporaryRoot);
std::string artworkURL();

}  // namespace nimbril::LayoutFixtures
