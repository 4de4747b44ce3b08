#pragma once

#include "app/platform/power/wake_holding.h"

namespace nimbril {

// A run that cannot hold the computer awake: every hold is refused.
class NoWakeHolding final : public WakeHolding {
public:
    bool hold(bool) override { return false; }
    void release() override {}
};

}  // namespace nimbril
