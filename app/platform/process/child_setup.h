#pragma once

#include <functional>

namespace nimbril {

// Runs in a freshly forked child before its program: the child is killed when the launching
// thread ends (so it never outlives the application), and starts with no blocked signals and
// SIGPIPE at its default, whatever the application set for itself.
std::function<void()> childSetup();

}  // namespace nimbril
