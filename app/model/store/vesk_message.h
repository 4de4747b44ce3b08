#pragma once

#include "app/model/vesk_payload.h"
#include "app/model/vesk_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace nimbril {

// Create the card with the payload's id, or replace its content.
struct VeskUpdate {
    VeskPayload payload;
};

// The producer is done with the card: optionally a final state, and how long it stays
// (600 seconds when not given).
struct VeskEnd {
    std::string id;
    std::int64_t seq = 0;
    std::optional<VeskState> state;
    std::optional<double> dismissAfter;
};

// Take the card away now.
struct VeskRemove {
    std::string id;
};

// What a producer hands the store.
using VeskMessage = std::variant<VeskUpdate, VeskEnd, VeskRemove>;

}  // namespace nimbril
