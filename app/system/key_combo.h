#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// One keyboard combination as the settings store it: a virtual key code and modifier bits
// (command/Ctrl 256, shift 512, option/Alt 2048, control/Super 4096).
struct KeyCombo {
    std::uint32_t keyCode = 0;
    std::uint32_t carbonModifiers = 0;

    static constexpr std::uint32_t kCommand = 256;
    static constexpr std::uint32_t kShift = 512;
    static constexpr std::uint32_t kOption = 2048;
    static constexpr std::uint32_t kControl = 4096;

    friend bool operator==(const KeyCombo&, const KeyCombo&) = default;
};

// {"carbonModifiers": n, "keyCode": n}
std::string encodeKeyCombo(const KeyCombo& combo);
// Both members required, whole numbers that fit 32 unsigned bits; anything else is nothing.
std::optional<KeyCombo> decodeKeyCombo(std::string_view text);

}  // namespace nimbril
