#pragma once

#include "app/model/store/vesk.h"

namespace nimbril {

// The source id of the cards the application posts itself; they cannot be moved or muted.
inline constexpr std::string_view kAppSourceID = "nimbril";

// What a click on a panel unit does: hand the card to the interactions bundle's `open` (its
// link, or the application's own action), or open the card's detail page in the panel.
enum class RowClick { Open, Detail };

// The application's own cards always open; a row or card with a link opens it; a tile, and
// anything without a link, opens the detail page.
RowClick rowClick(const Vesk& vesk, bool isTile);

// Whether the card's primary action may be drawn unfilled: never while the person rests on the
// unit or the card asks for attention; a failure or stall only once it is seen and no longer
// loud; a seen attention; every other state.
bool rowQuietsPrimary(const Vesk& vesk, bool rested);

// Whether a progress or session row trades its trailing value for the card's buttons: while
// hovered, when it has actions, except in attention, where the buttons sit under the row.
bool rowTradesValueForActions(const Vesk& vesk, bool hovering);

}  // namespace nimbril
