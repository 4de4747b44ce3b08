#pragma once
// One Xvfb server per test program with a Qt GUI application on it, started by the first test
// that needs them; Qt renders with its software backend there.

#include "tests/support/xvfb_server.h"

#include <string>

namespace nimbril::testing {

// The display of the program's server, with the application on it; empty when Xvfb did not start.
std::string qtOnXvfb();

}  // namespace nimbril::testing
