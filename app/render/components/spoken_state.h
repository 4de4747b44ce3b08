#pragma once

#include <string_view>

#include "app/model/vesk_state.h"

namespace nimbril {

// The word a state is spoken as ("needs attention", "finished", ...).
std::string_view spokenStateWord(VeskState state);

}  // namespace nimbril
