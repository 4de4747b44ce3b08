#pragma once

#include <functional>
#include <string_view>

#include "app/platform/background_work.h"

namespace nimbril {

class NotchCoordinator;

// The log category every assembly of the composition root writes under.
inline constexpr std::string_view kAppLogCategory = "app.nimbril.mac.app";

// Without the platform's worker, work runs at once on the caller's thread.
class InlineBackgroundWork final : public BackgroundWork {
public:
    void run(Work work) override {
        if (FollowUp followUp = work()) followUp();
    }
};

// The notches of the run, made last and only on a desktop: those made before them ask for them
// when they need them, and do without while there are none.
using NotchLookup = std::function<NotchCoordinator*()>;

}  // namespace nimbril
