#include "app/notch/notch_action_key.h"

namespace nimbril {

std::string notchActionKey(std::string_view veskID, std::string_view actionKey) {
    std::string key;
    key.reserve(veskID.size() + 1 + actionKey.size());
    key.append(veskID).append("#").append(actionKey);
    return key;
}

}  // namespace nimbril
