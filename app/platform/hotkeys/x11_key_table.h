#pragma once

#include <cstdint>
#include <optional>

namespace nimbril {

// The X keysym of a stored key code (the key's position in the US layout); none for a code no
// key of a PC keyboard has.
std::optional<std::uint32_t> x11Keysym(std::uint32_t keyCode);

// The X modifier mask of stored modifier bits: Ctrl (256) Control, Shift (512) Shift,
// Alt (2048) Mod1, Super (4096) Mod4.
std::uint16_t x11Modifiers(std::uint32_t modifiers);

// Caps Lock and Num Lock (Lock, Mod2): a grab is made with each combination of them, and a
// press is matched without them.
inline constexpr std::uint16_t kX11LockMasks = 2 | 16;

}  // namespace nimbril
