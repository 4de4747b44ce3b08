#include "app/tools/uuid/identifiers.h"

#include <algorithm>
#include <cmath>

#include "app/base/ascii.h"
#include "app/base/enum_names.h"
#include "app/base/text_trim.h"

namespace nimbril::Identifiers {
namespace {

constexpr std::array<std::string_view, 3> kKindNames = {"v4", "v7", "ulid"};

// 100-nanosecond intervals from 1582-10-15T00:00:00Z (where UUID clocks start) to 1970.
constexpr std::uint64_t kGregorianOffset = 122192928000000000ULL;

std::uint64_t bigEndian(const Bytes& bytes, std::size_t from, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value << 8 | bytes[i];
    return value;
}

std::optional<std::uint8_t> hexValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

// The moment's milliseconds since 1970 in bytes 0 to 5.
void stampMilliseconds(Bytes& bytes, double now) {
    const double ms = std::isfinite(now) && now > 0 ? std::floor(now * 1000) : 0;
    // 2^48 milliseconds is the year 10889; only the low 48 bits go in.
    const std::uint64_t stamp = ms < 1.8e19 ? static_cast<std::uint64_t>(ms) : 0;
    for (int i = 0; i < 6; ++i) bytes[5 - i] = static_cast<std::uint8_t>(stamp >> (8 * i));
}

bool bit(const Bytes& bytes, int index) { return bytes[index / 8] >> (7 - index % 8) & 1; }

}  // namespace

std::string_view rawValue(Kind kind) { return enumName(kKindNames, kind); }

std::optional<Kind> kindNamed(std::string_view raw) { return enumFromName<Kind>(kKindNames, raw); }

std::string_view title(Kind kind) {
    switch (kind) {
        case Kind::v4:
            return "UUID v4";
        case Kind::v7:
            return "UUID v7";
        case Kind::ulid:
            return "ULID";
    }
    return {};
}

std::string_view description(Kind kind) {
    switch (kind) {
        case Kind::v4:
            return "random";
        case Kind::v7:
            return "time-ordered, sorts by creation";
        case Kind::ulid:
            return "time-ordered, 26 characters";
    }
    return {};
}

std::string Reading::title() const {
    if (isULID) return "ULID · time-ordered";
    if (hex == std::string(32, '0')) return "The nil UUID";
    if (hex == std::string(32, 'f')) return "The max UUID";
    if (!version) return "UUID";
    return "UUID version " + std::to_string(*version) + " · " + versionName(*version);
}

std::string versionName(int version) {
    switch (version) {
        case 1:
            return "time and node";
        case 2:
            return "DCE security";
        case 3:
            return "MD5 of a name";
        case 4:
            return "random";
        case 5:
            return "SHA-1 of a name";
        case 6:
            return "reordered time";
        case 7:
            return "Unix time and random";
        case 8:
            return "custom";
        default:
            return "unknown";
    }
}

std::optional<double> date(const Bytes& bytes, std::optional<int> version) {
    if (version == 1) {
        const std::uint64_t t = std::uint64_t(bytes[6] & 0x0F) << 56 | std::uint64_t(bytes[7]) << 48 |
                                std::uint64_t(bytes[4]) << 40 | std::uint64_t(bytes[5]) << 32 | bigEndian(bytes, 0, 4);
        if (t < kGregorianOffset) return std::nullopt;
        return static_cast<double>(t - kGregorianOffset) / 1e7;
    }
    if (version == 6) {
        const std::uint64_t high = bigEndian(bytes, 0, 6) << 12;
        const std::uint64_t low = std::uint64_t(bytes[6] & 0x0F) << 8 | bytes[7];
        if (high < kGregorianOffset) return std::nullopt;
        return static_cast<double>(high - kGregorianOffset + low) / 1e7;
    }
    if (version == 7) return static_cast<double>(bigEndian(bytes, 0, 6)) / 1000;
    return std::nullopt;
}

std::optional<Reading> read(std::string_view text) {
    text = trimmedWhiteSpace(text);
    if (text.size() >= 9 && asciiLowercased(text.substr(0, 9)) == "urn:uuid:") text.remove_prefix(9);
    const auto isWrapping = [](char c) { return c == '{' || c == '}' || c == '"' || c == '\''; };
    while (!text.empty() && isWrapping(text.front())) text.remove_prefix(1);
    while (!text.empty() && isWrapping(text.back())) text.remove_suffix(1);

    if (text.size() == 26) {
        if (const std::optional<Bytes> bytes = decodeCrockford(text)) {
            Reading reading;
            reading.isULID = true;
            reading.date = static_cast<double>(bigEndian(*bytes, 0, 6)) / 1000;
            reading.canonical = canonical(*bytes);
            reading.hex = hex(*bytes);
            return reading;
        }
    }
    std::string digits(text);
    if (digits.size() == 36 && digits[8] == '-' && digits[13] == '-' && digits[18] == '-' && digits[23] == '-')
        std::erase(digits, '-');
    if (digits.size() != 32) return std::nullopt;
    Bytes bytes{};
    for (std::size_t i = 0; i < 16; ++i) {
        const auto high = hexValue(digits[2 * i]);
        const auto low = hexValue(digits[2 * i + 1]);
        if (!high || !low) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(*high << 4 | *low);
    }

    Reading reading;
    const bool nil = std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0x00; });
    const bool max = std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xFF; });
    if (!nil && !max) {
        reading.version = bytes[6] >> 4;
        const std::uint8_t b8 = bytes[8];
        reading.variant = (b8 & 0x80) == 0x00   ? "NCS (legacy)"
                          : (b8 & 0xC0) == 0x80 ? "RFC 9562"
                          : (b8 & 0xE0) == 0xC0 ? "Microsoft (legacy)"
                                                : "Reserved";
    }
    reading.date = date(bytes, reading.version);
    reading.canonical = canonical(bytes);
    reading.hex = hex(bytes);
    return reading;
}

std::string uuidV4(Bytes random) {
    random[6] = static_cast<std::uint8_t>((random[6] & 0x0F) | 0x40);
    random[8] = static_cast<std::uint8_t>((random[8] & 0x3F) | 0x80);
    return canonical(random);
}

std::string uuidV7(double now, Bytes random) {
    stampMilliseconds(random, now);
    random[6] = static_cast<std::uint8_t>((random[6] & 0x0F) | 0x70);
    random[8] = static_cast<std::uint8_t>((random[8] & 0x3F) | 0x80);
    return canonical(random);
}

std::string ulid(double now, Bytes random) {
    stampMilliseconds(random, now);
    return crockford(random);
}

std::string hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

std::string canonical(const Bytes& bytes) {
    const std::string digits = hex(bytes);
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
           "-" + digits.substr(20);
}

std::string crockford(const Bytes& bytes) {
    // 130 bits in 26 groups of five: the number is read as if two zero bits stood before it.
    std::string out;
    out.reserve(26);
    for (int group = 0; group < 26; ++group) {
        int value = 0;
        for (int i = 0; i < 5; ++i) {
            const int index = group * 5 + i - 2;
            value = value << 1 | (index >= 0 && bit(bytes, index) ? 1 : 0);
        }
        out.push_back(crockfordAlphabet[static_cast<std::size_t>(value)]);
    }
    return out;
}

std::optional<Bytes> decodeCrockford(std::string_view text) {
    if (text.size() != 26) return std::nullopt;
    Bytes bytes{};
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        const std::size_t value = crockfordAlphabet.find(c);
        if (value == std::string_view::npos || (at == 0 && value > 7)) return std::nullopt;
        // The 128-bit number times 32 plus this digit; the first digit's three bits make it fit.
        for (std::size_t i = 0; i < 16; ++i) {
            const std::uint8_t carry = i + 1 < 16 ? static_cast<std::uint8_t>(bytes[i + 1] >> 3) : 0;
            bytes[i] = static_cast<std::uint8_t>(bytes[i] << 5 | carry);
        }
        bytes[15] = static_cast<std::uint8_t>(bytes[15] | value);
    }
    return bytes;
}

}  // namespace nimbril::Identifiers
