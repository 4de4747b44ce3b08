#include "app/base/base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace nimbril {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each byte as a Base64 digit, or -1. A table rather than a search keeps large
// bodies (tens of megabytes) quick to decode.
constexpr std::array<std::int8_t, 256> kSextets = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}();

int sextet(char c) { return kSextets[static_cast<unsigned char>(c)]; }

// Two Base64 digits for each 12-bit value: one lookup writes two characters.
constexpr std::array<std::array<char, 2>, 4096> kDigitPairs = [] {
    std::array<std::array<char, 2>, 4096> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    return pairs;
}();

template <typename Bytes>
std::string encode(const Bytes& bytes) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    std::string out((size + 2) / 3 * 4, '=');
    char* next = out.data();
    std::size_t i = 0;
    for (; i + 2 < size; i += 3) {
        const std::uint32_t n = (std::uint32_t(in[i]) << 16) | (std::uint32_t(in[i + 1]) << 8) | in[i + 2];
        std::memcpy(next, kDigitPairs[n >> 12].data(), 2);
        std::memcpy(next + 2, kDigitPairs[n & 0xFFF].data(), 2);
        next += 4;
    }
    const std::size_t rest = size - i;
    if (rest > 0) {
        std::uint32_t n = std::uint32_t(in[i]) << 16;
        if (rest == 2) n |= std::uint32_t(in[i + 1]) << 8;
        next[0] = kAlphabet[(n >> 18) & 63];
        next[1] = kAlphabet[(n >> 12) & 63];
        if (rest == 2) next[2] = kAlphabet[(n >> 6) & 63];
    }
    return out;
}

template <typename Out>
std::optional<Out> decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Padding only ends the last group: "xx==" or "xxx=".
    const std::size_t padding =
        text.empty() ? 0
                     : (text.back() == '=') + (text.size() >= 2 && text[text.size() - 2] == '=' && text.back() == '=');
    Out out;
    out.resize(text.size() / 4 * 3 - padding);
    using Byte = typename Out::value_type;
    Byte* next = out.data();
    const std::size_t whole = padding > 0 ? text.size() - 4 : text.size();
    for (std::size_t i = 0; i < whole; i += 4) {
        const int a = sextet(text[i]), b = sextet(text[i + 1]), c = sextet(text[i + 2]), d = sextet(text[i + 3]);
        if ((a | b | c | d) < 0) return std::nullopt;
        const std::uint32_t n =
            (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) | std::uint32_t(d);
        next[0] = static_cast<Byte>((n >> 16) & 0xFF);
        next[1] = static_cast<Byte>((n >> 8) & 0xFF);
        next[2] = static_cast<Byte>(n & 0xFF);
        next += 3;
    }
    if (padding > 0) {
        const std::size_t i = whole;
        std::array<int, 4> v{};
        for (std::size_t k = 0; k < 4 - padding; ++k) {
            v[k] = sextet(text[i + k]);
            if (v[k] < 0) return std::nullopt;
        }
        const std::uint32_t n = (std::uint32_t(v[0]) << 18) | (std::uint32_t(v[1]) << 12) | (std::uint32_t(v[2]) << 6);
        next[0] = static_cast<Byte>((n >> 16) & 0xFF);
        if (padding < 2) next[1] = static_cast<Byte>((n >> 8) & 0xFF);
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
