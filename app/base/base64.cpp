#include "app/base/base64.h"

#include <array>

namespace nimbril {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    const auto pos = kAlphabet.find(c);
    return c == '\0' || pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

template <typename Bytes>
std::string encode(const Bytes& bytes) {
    const auto at = [&](std::size_t i) { return std::uint32_t(static_cast<std::uint8_t>(bytes[i])); };
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = at(i) << 16;
        if (rest == 2) n |= at(i + 1) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

template <typename Out>
std::optional<Out> decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Out out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding only ends the last group: "xx==" or "xxx=".
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::array<int, 4> v{};
        for (int k = 0; k < 4 - padding; ++k) {
            v[k] = sextet(text[i + k]);
            if (v[k] < 0) return std::nullopt;
        }
        const std::uint32_t n = (std::uint32_t(v[0]) << 18) | (std::uint32_t(v[1]) << 12) | (std::uint32_t(v[2]) << 6) |
                                std::uint32_t(v[3]);
        using Byte = typename Out::value_type;
        out.push_back(static_cast<Byte>((n >> 16) & 0xFF));
        if (padding < 2) out.push_back(static_cast<Byte>((n >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<Byte>(n & 0xFF));
    }
    return out;
}

}  // namespace

std::string base64Encode(std::string_view bytes) { return encode(bytes); }

std::string base64UrlEncodeUnpadded(std::string_view bytes) {
    std::string text = encode(bytes);
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return text;
}
std::string base64Encode(std::span<const std::uint8_t> bytes) { return encode(bytes); }

std::optional<std::string> base64Decode(std::string_view text) { return decode<std::string>(text); }
std::optional<std::vector<std::uint8_t>> base64DecodeBytes(std::string_view text) {
    return decode<std::vector<std::uint8_t>>(text);
}

}  // namespace nimbril
