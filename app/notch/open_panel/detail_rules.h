#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/model/store/vesk.h"

namespace nimbril {

// The detail page's footer: "Open" for the card's link, and the settings of its source.
struct DetailFooter {
    bool opens = false;
    std::optional<std::string> settingsTitle;  // none for the application's own cards

    friend bool operator==(const DetailFooter&, const DetailFooter&) = default;
};
DetailFooter detailFooter(const Vesk& vesk);

// How many quick choices each line offered tries, largest first: n down to max(n, 4) - 3.
std::vector<std::size_t> quickChoiceCounts(std::size_t choices);

// Once a page has shown quick choices it keeps their room, so a card that answered does not jump.
bool keepsQuickRoom(bool keptBefore, bool hasChoicesNow);

}  // namespace nimbril
