#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nimbril::font_bytes {

// Font files store their numbers big-endian. Readers take a position the caller has checked to lie
// inside the bytes.
inline std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return std::uint16_t((std::uint8_t(bytes[at]) << 8) | std::uint8_t(bytes[at + 1]));
}

inline std::uint32_t u32(std::string_view bytes, std::size_t at) {
    return (std::uint32_t(u16(bytes, at)) << 16) | u16(bytes, at + 2);
}

// Whether `count` bytes from `at` lie inside `bytes`, without overflowing.
inline bool holds(std::string_view bytes, std::uint64_t at, std::uint64_t count) {
    return at <= bytes.size() && count <= bytes.size() - at;
}

inline void putU16(std::string& out, std::uint16_t value) {
    out += char(value >> 8);
    out += char(value & 0xFF);
}

inline void putU32(std::string& out, std::uint32_t value) {
    putU16(out, std::uint16_t(value >> 16));
    putU16(out, std::uint16_t(value & 0xFFFF));
}

inline void setU32(std::string& out, std::size_t at, std::uint32_t value) {
    out[at] = char(value >> 24);
    out[at + 1] = char((value >> 16) & 0xFF);
    out[at + 2] = char((value >> 8) & 0xFF);
    out[at + 3] = char(value & 0xFF);
}

}  // namespace nimbril::font_bytes
