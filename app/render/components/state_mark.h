#pragma once

#include <optional>
#include <string_view>

#include "app/design/rgba.h"
#include "app/model/vesk_state.h"

namespace nimbril {

// The glyph that stands for a state where the state takes an icon's place: the circled form
// of the state's symbol, in its tone; the two dimmed states in the tertiary text colour.
struct StateMarkStyle {
    std::string_view symbol;
    Rgba color;
};

// None for idle, running and empty: those states draw nothing and take no space.
std::optional<StateMarkStyle> stateMark(VeskState state);

}  // namespace nimbril
