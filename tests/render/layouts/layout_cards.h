#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/model/store/vesk.h"

namespace nimbril::testing {

// A stored card of the list, stat or score layout, as their views receive it.
inline Vesk layoutCard(LayoutContent content, VeskState state = VeskState::Running, std::string title = "Card") {
    Vesk vesk;
    vesk.payload.id = "webhook/card";
    vesk.payload.title = std::move(title);
    vesk.payload.state = state;
    vesk.payload.content = std::move(content);
    vesk.source.id = "webhook";
    vesk.source.title = "Webhook";
    vesk.receivedAt = 1781000000;
    vesk.stateChangedAt = 1781000000;
    return vesk;
}

inline ListItem listItem(std::string id, std::optional<VeskState> state = std::nullopt) {
    ListItem item;
    item.title = "Item " + id;
    item.id = std::move(id);
    item.state = state;
    return item;
}

inline ListContent listOf(std::vector<std::optional<VeskState>> states, std::optional<std::int64_t> total = {}) {
    ListContent content;
    for (std::size_t i = 0; i < states.size(); ++i) content.items.push_back(listItem(std::to_string(i + 1), states[i]));
    content.total = total;
    return content;
}

inline VeskAction button(std::string id, std::optional<std::string> itemID = std::nullopt) {
    VeskAction action = VeskAction::button(id, "Do " + id);
    action.itemID = std::move(itemID);
    return action;
}

inline ScoreSide side(std::string name, std::string score, std::optional<bool> active = std::nullopt,
                      std::optional<std::string> code = std::nullopt) {
    return ScoreSide{std::move(name), std::move(code), std::move(score), active};
}

}  // namespace nimbril::testing
