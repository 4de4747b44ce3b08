#pragma once

#include "app/layout/notch_layout.h"

#include <string>

namespace nimbril {

// Where the onboarding puts a key it has no place of its own for, a coding agent's extension
// among them: the left ear just after the pet as the pet stands now (first when there is no
// pet), showing while it has something, and the panel's first row. The key is in no ear and no
// panel yet; the caller saves.
void placeBesidePet(const std::string& key, NotchLayout& layout);

}  // namespace nimbril
