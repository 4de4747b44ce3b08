#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// The named tints of icons, shared by card sources, the layout and the views. Written in JSON as
// the case name; `allIconTints` is the order pickers list them in.
enum class IconTint { White, Gray, Blue, Indigo, Purple, Pink, Red, Orange, Yellow, Green, Mint, Teal };

inline constexpr std::array allIconTints{IconTint::White,  IconTint::Gray,  IconTint::Blue, IconTint::Indigo,
                                         IconTint::Purple, IconTint::Pink,  IconTint::Red,  IconTint::Orange,
                                         IconTint::Yellow, IconTint::Green, IconTint::Mint, IconTint::Teal};

// The case name, exactly as stored.
std::string_view name(IconTint tint);

// The tint a stored word names; none for a word that names no tint (compared exactly).
std::optional<IconTint> iconTintNamed(std::string_view word);

}  // namespace nimbril
