#pragma once

// Whole pictures that their loaders warn about, made from a clean picture's bytes: every pixel is
// still there, only a byte beside them is wrong.

#include <cstdint>
#include <string>

namespace nimbril {

// The JPEG with one stray byte before its first quantisation table, which the JPEG library skips
// with a warning ("extraneous bytes before marker").
inline std::string withStrayByteBeforeTable(const std::string& jpeg) {
    const std::size_t table = jpeg.find("\xFF\xDB", 2);
    if (table == std::string::npos) return {};
    return jpeg.substr(0, table) + std::string(1, '\0') + jpeg.substr(table);
}

// The PNG with a text chunk after its header whose checksum is wrong; an ancillary chunk, so the
// PNG library drops it with a warning and reads the pixels as they are.
inline std::string withBadTextChecksum(const std::string& png) {
    // The signature (8 bytes) and the IHDR chunk (4 + 4 + 13 + 4).
    constexpr std::size_t kAfterHeader = 33;
    if (png.size() < kAfterHeader || png.compare(12, 4, "IHDR") != 0) return {};
    const auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char byte : bytes) {
            c ^= byte;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const auto big = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    const std::string text = std::string("Comment") + '\0' + "made by a person";
    const std::string chunk = big(std::uint32_t(text.size())) + "tEXt" + text + big(crc("tEXt" + text) ^ 0x00010000u);
    return png.substr(0, kAfterHeader) + chunk + png.substr(kAfterHeader);
}

}  // namespace nimbril
