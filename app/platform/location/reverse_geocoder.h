#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/platform/location/location_service.h"

namespace nimbril {

// Names the town at a position: the desktop's reverse geocoder, which asks a map service over the
// network. Main thread only; the answer comes on it, never from inside the call.
class ReverseGeocoder {
public:
    // The town's name; none when the lookup failed or the place has no town.
    using Named = std::function<void(std::optional<std::string> town)>;

    virtual ~ReverseGeocoder() = default;

    // Asks for the town at `fix`; `named` is called once, perhaps after the asker has given up
    // waiting, so it guards what it touches. A lookup still under way when the geocoder is
    // destroyed is never answered.
    virtual void nameTown(LocationFix fix, Named named) = 0;
};

}  // namespace nimbril
