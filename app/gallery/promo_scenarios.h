#pragma once

#include <memory>
#include <vector>

#include "app/gallery/promo_pack.h"
#include "app/gallery/scenario.h"

namespace nimbril {
class GallerySamples;
}

namespace nimbril::PromoScenarios {

// The notch as five people set it up (developer, designer, founder, everyday, markets), closed,
// open and, twice, with a card peeking: always eleven scenes. The usage card, the timer and the
// founder's revenue and extras come from the promo pack at `place` where it has them; the
// shelf's three files are copied by `samples` while the list is built (none without samples).
std::vector<Scenario> build(double now, const PromoPack::Place& place, std::shared_ptr<const GallerySamples> samples);

// The start of the first quarter hour of Unix time at or after `at`.
double nextQuarterHour(double at);

}  // namespace nimbril::PromoScenarios
