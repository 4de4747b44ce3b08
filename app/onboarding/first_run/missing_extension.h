#pragma once

#include "app/onboarding/first_run/first_run_pick.h"

#include <string>

namespace nimbril {

// What the connect card says of a pick whose extension is not installed: none comes with
// Nimbril, and one from elsewhere cannot take the id of Nimbril's own, so it is skipped.
struct MissingExtension {
    // "No Vercel extension is installed"
    static std::string title(const FirstRunPick& pick);
    static std::string detail(const FirstRunPick& pick);
};

}  // namespace nimbril
