#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/promo_pack.h"
#include "app/gallery/scenario.h"

namespace nimbril {
class GallerySamples;
}

namespace nimbril::StoryboardScenarios {

// A working day in the notch, frame by frame, from the promo pack at `place`: 48 scenes in the
// film's order, the last ones taken over from the closed promotional notches that `promo` makes.
// None without a readable pack. A scene that needs a pack entry the pack lacks is listed with
// that entry as missing, so it is reported and never drawn. `samples` converts the dropped photos.
std::vector<Scenario> build(double now, const PromoPack::Place& place,
                            const std::function<std::vector<Scenario>()>& promo,
                            std::shared_ptr<const GallerySamples> samples);

// `layout` without the items of `side`'s ear whose key is `key`; the rest in order.
NotchLayout removing(NotchLayout layout, const std::string& key, LayoutSide side);

}  // namespace nimbril::StoryboardScenarios
