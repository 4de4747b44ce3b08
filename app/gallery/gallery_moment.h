#pragma once

namespace nimbril::GalleryMoment {

// The moment a gallery run stages every scene at: the one its imitation menu bar shows,
// Thursday 25 September 2025 at 09:41 in the process's time zone. So a scene draws the same
// picture whenever it is drawn, and its cards agree with the bar's clock. Seconds since 1970.
double shown();

}  // namespace nimbril::GalleryMoment
