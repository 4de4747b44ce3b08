#pragma once

#include "app/model/vesk_action.h"

#include <string>
#include <string_view>

namespace nimbril {

// The key of one action of one card, naming the open reply field and the armed confirmation:
// the card id, "#", and the action's key, which carries "@" and the item id for a button of
// one list item, so the same action on two items, or on two cards, has two keys.
std::string notchActionKey(std::string_view veskID, std::string_view actionKey);
inline std::string notchActionKey(std::string_view veskID, const VeskAction& action) {
    return notchActionKey(veskID, action.key());
}

}  // namespace nimbril
