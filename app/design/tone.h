#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/design/rgba.h"
#include "app/model/vesk_state.h"

namespace nimbril {

// The emphasis a card, meter or value can take. Its JSON form is its lower-case name, and
// no other word decodes: there is no fallback case.
enum class Tone { Neutral, Positive, Warning, Critical };

inline constexpr std::array<Tone, 4> kAllTones = {Tone::Neutral, Tone::Positive, Tone::Warning, Tone::Critical};

std::string_view rawValue(Tone tone);
// The tone named exactly `name` ("positive"); none for any other text, "Positive" included.
std::optional<Tone> toneFromName(std::string_view name);

// Wherever a tone is drawn as a colour: neutral is the primary text colour.
Rgba color(Tone tone);

// The tone of a card's state: attention and stalled warn, success is positive, failure
// critical, every other state neutral.
Tone tone(VeskState state);

}  // namespace nimbril
