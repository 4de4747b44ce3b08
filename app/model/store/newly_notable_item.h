#pragma once

#include "app/model/vesk_payload.h"

#include <optional>

namespace nimbril {

// The list item that newly became notable between two payloads of a card: among the new
// list's items whose notable state is new or changed, the first of the most urgent state.
// None when the new payload is not a list or nothing became notable.
std::optional<ListItem> newlyNotableItem(const VeskPayload* old, const VeskPayload& updated);

}  // namespace nimbril
