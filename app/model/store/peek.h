#pragma once

#include "app/model/vesk_state.h"

#include <optional>
#include <string>

namespace nimbril {

// A card, or one list item of a card, shown briefly out of the closed notch.
struct Peek {
    std::string veskID;
    VeskState state = VeskState::Idle;  // the card's effective state when the peek began
    double until = 0;                   // when the peek's own time runs out
    std::optional<std::string> itemID;  // set for a peek about one list item

    friend bool operator==(const Peek&, const Peek&) = default;
};

}  // namespace nimbril
