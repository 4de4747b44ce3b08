#pragma once

#include "app/platform/power/power_sources.h"

namespace nimbril {

// A computer whose power the run cannot read: no power source, no power saving, no news.
class NoPowerSources final : public PowerSources {
public:
    std::vector<nlohmann::json> descriptions() override { return {}; }
    bool isLowPowerMode() override { return false; }
};

}  // namespace nimbril
