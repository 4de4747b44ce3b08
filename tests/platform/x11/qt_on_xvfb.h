#pragma once
// One Xvfb server per test program with a Qt widgets application on it, started by the first test
// that needs them; Qt renders with its software backend there.

#include "tests/support/xvfb_server.h"

#include <functional>
#include <string>
#include <vector>

namespace nimbril::testing {

// The display of the program's server, with the application on it; empty when Xvfb did not start.
// The first call's screens (as XvfbServer::start takes them) make the server for the whole program.
// `beforeApplication`, given to the first call, runs once the server is up and before the
// application is made, with its display: to set what Qt reads when it starts (its session bus).
std::string qtOnXvfb(const std::vector<std::string>& screens = {"1280x800x24"}, bool xinerama = false,
                     const std::function<void(const std::string& display)>& beforeApplication = {});

}  // namespace nimbril::testing
