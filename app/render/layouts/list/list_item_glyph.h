#pragma once

#include <optional>
#include <string_view>

#include "app/design/rgba.h"
#include "app/model/vesk_state.h"

namespace nimbril {

// The glyph of a list item's state, shared by the item rows and the list's dots. Unlike a
// card's own state symbol, idle and running items have one too; empty and missing have none.
std::optional<std::string_view> listItemSymbol(std::optional<VeskState> state);

// The glyph's colour: the state's tone for attention, stalled (faded), success and failure;
// `neutral` for every other state, for a missing one, and whenever the card is dimmed.
Rgba listItemGlyphColor(std::optional<VeskState> state, bool dimmed, Rgba neutral);

}  // namespace nimbril
