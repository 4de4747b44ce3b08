#pragma once

#include <vector>

#include "app/platform/location/reverse_geocoder.h"

namespace nimbril {

// A geocoder for tests: it keeps every lookup until the test answers it.
class FakeReverseGeocoder final : public ReverseGeocoder {
public:
    struct Lookup {
        LocationFix fix;
        Named named;
    };

    void nameTown(LocationFix fix, Named named) override;
    // Answers the oldest lookup still waiting; false when none waits.
    bool answer(std::optional<std::string> town);

    std::vector<Lookup> waiting;
    std::vector<LocationFix> asked;
};

}  // namespace nimbril
