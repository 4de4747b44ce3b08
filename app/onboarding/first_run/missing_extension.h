#pragma once

#include "app/onboarding/first_run/first_run_pick.h"

#include <string>

namespace nimbril {

// What the connect card says of a pick whose extension is not installed: that none comes with
// Nimbril, so the pick has nothing to show, and that skipping it leaves the notch as it is. A
// newcomer reads the service's name, never an extension's id.
struct MissingExtension {
    // The card's header: "No GitHub extension".
    static std::string title(const FirstRunPick& pick);
    static std::string hint(const FirstRunPick& pick);
    // The body: the way on.
    static std::string detail(const FirstRunPick& pick);
};

}  // namespace nimbril
