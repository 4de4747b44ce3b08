#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Making and reading 128-bit identifiers: random UUIDs (version 4), time-ordered UUIDs (version
// 7, RFC 9562) and ULIDs (26 characters of Crockford's base 32), and reading any UUID's version,
// variant and embedded creation time. The makers take their random bytes from the caller, so
// the caller decides where randomness comes from and what a failed draw means.
namespace nimbril::Identifiers {

// 16 bytes, most significant first: the version is the high nibble of byte 6, the variant the
// top bits of byte 8.
using Bytes = std::array<std::uint8_t, 16>;

inline constexpr std::string_view crockfordAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

enum class Kind { v4, v7, ulid };

// "v4", "v7", "ulid": the kind's id in the form's choice.
std::string_view rawValue(Kind kind);
std::optional<Kind> kindNamed(std::string_view raw);
// "UUID v4", "UUID v7", "ULID".
std::string_view title(Kind kind);
// "random", "time-ordered, sorts by creation", "time-ordered, 26 characters".
std::string_view description(Kind kind);

// What a pasted identifier says about itself.
struct Reading {
    bool isULID = false;
    std::optional<int> version;          // none for ULIDs and the nil and max UUIDs
    std::optional<std::string> variant;  // likewise
    std::optional<double> date;          // the creation time it holds, seconds since 1970
    std::string canonical;
    std::string hex;

    // "ULID · time-ordered", "The nil UUID", "UUID version 4 · random", …
    std::string title() const;

    friend bool operator==(const Reading&, const Reading&) = default;
};

// A UUID (with or without its dashes, in braces, quotes or after "urn:uuid:") or a ULID; none
// for anything else.
std::optional<Reading> read(std::string_view text);

// "time and node", "random", …, "unknown".
std::string versionName(int version);

// The creation time held by version 1, 6 and 7 UUIDs; none for other versions and for times
// before the Gregorian calendar began.
std::optional<double> date(const Bytes& bytes, std::optional<int> version);

// The identifiers made from 16 random bytes; version 7 and ULIDs put `now`'s milliseconds (0
// before 1970) into the first 48 bits.
std::string uuidV4(Bytes random);
std::string uuidV7(double now, Bytes random);
std::string ulid(double now, Bytes random);

std::string hex(std::span<const std::uint8_t> bytes);
// Lower-case 8-4-4-4-12.
std::string canonical(const Bytes& bytes);
// 26 characters, the first holding only the top three bits.
std::string crockford(const Bytes& bytes);
// Any case, O read as 0 and I and L as 1; exactly 26 characters, the first one of "01234567".
std::optional<Bytes> decodeCrockford(std::string_view text);

}  // namespace nimbril::Identifiers
