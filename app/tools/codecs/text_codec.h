#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/base/result.h"

// Base64, Base64URL, percent escapes (one component or a whole URL) and HTML character
// references, each both ways, with a one-sentence reason when a text is not what it claims to
// be; and the tests around them that other parts reuse: whether a text looks encoded, whether
// bytes are printable text, what kind of file bytes begin like, and a hex dump. Pure functions,
// safe on any thread.
namespace nimbril::TextCodec {

enum class Format { base64, base64url, url, fullURL, html };
enum class Direction { automatic, encode, decode };

inline constexpr Format kFormats[] = {Format::base64, Format::base64url, Format::url, Format::fullURL, Format::html};
inline constexpr Direction kDirections[] = {Direction::automatic, Direction::encode, Direction::decode};

// The stored word ("base64", "fullURL", "auto", …) and the title ("Base64", "Full URL", "Auto", …).
std::string_view rawValue(Format format);
std::string_view title(Format format);
std::string_view rawValue(Direction direction);
std::string_view title(Direction direction);
// None for a word outside the list.
std::optional<Format> formatNamed(std::string_view raw);
std::optional<Direction> directionNamed(std::string_view raw);

// Why a text could not be decoded: one sentence for the person.
struct Failure {
    std::string message;
    const std::string& description() const { return message; }
    friend bool operator==(const Failure&, const Failure&) = default;
};

// What decoding gives: printable text, or bytes that are not (only Base64 gives bytes).
struct Decoded {
    enum class Kind { text, bytes };
    Kind kind = Kind::text;
    std::string value;
    friend bool operator==(const Decoded&, const Decoded&) = default;
};

// Never fails; the text is taken as its UTF-8 bytes.
std::string encode(std::string_view text, Format format);
Result<Decoded, Failure> decode(std::string_view text, Format format);

// The bytes of a Base64 or Base64URL text (either alphabet, white space anywhere, padding
// optional); `name` is the format's title the messages use.
Result<std::string, Failure> base64Data(std::string_view text, std::string_view name);
// "%" and two hex digits as one byte; "+" stays "+"; the result must be UTF-8.
Result<std::string, Failure> percentDecode(std::string_view text);
// Known references replaced; anything else, a lone "&" included, left as it stands.
std::string htmlDecode(std::string_view text);
// The character of one reference's name ("amp", "#65", "#x1F600"), as UTF-8; none when unknown.
std::optional<std::string> entity(std::string_view name);

bool looksEncoded(std::string_view text, Format format);
// The bytes themselves when they are non-empty UTF-8 without control characters (tab, line feed
// and carriage return allowed) and without U+FFFD.
std::optional<std::string_view> printableText(std::string_view bytes);
// "a PNG image", "gzip data", … from the first bytes; none when no signature fits.
std::optional<std::string_view> fileKind(std::string_view bytes);
// Eight bytes a line: offset, hex, characters; a last line "…" when there were more than `limit`.
std::string hexDump(std::string_view bytes, std::size_t limit);

}  // namespace nimbril::TextCodec
