#pragma once

#include <cstdint>
#include <string>

namespace nimbril {

// A PNG that says it is `width` × `height` grey pixels but holds only the first hundred bytes of
// them: a small file of a huge size, as a hostile one would be.
inline std::string claimedSizePng(std::uint32_t width, std::uint32_t height) {
    const auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char byte : bytes) {
            c ^= byte;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const auto big = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return big(std::uint32_t(data.size())) + type + data + big(crc(type + data));
    };
    std::string header = big(width) + big(height) + std::string{8, 0, 0, 0, 0};
    // One stored deflate block of 100 zero bytes, with its Adler-32.
    std::string data = std::string{0x78, 0x01, 0x01, 0x64, 0x00, char(0x9B), char(0xFF)} + std::string(100, '\0') +
                       big((100u << 16) | 1u);
    return std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", data) + chunk("IEND", "");
}

}  // namespace nimbril
