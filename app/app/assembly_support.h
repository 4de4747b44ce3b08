#pragma once

#include <functional>
#include <string_view>

namespace nimbril {

class NotchCoordinator;

// The log category every assembly of the composition root writes under.
inline constexpr std::string_view kAppLogCategory = "app.nimbril.mac.app";

// The notches of the run, made last and only on a desktop: those made before them ask for them
// when they need them, and do without while there are none.
using NotchLookup = std::function<NotchCoordinator*()>;

}  // namespace nimbril
