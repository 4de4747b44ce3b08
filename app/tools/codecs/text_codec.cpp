#include "app/tools/codecs/text_codec.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "app/base/base64.h"
#include "app/base/percent_decoding.h"
#include "app/base/percent_encoding.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/model/unicode_text.h"

namespace nimbril::TextCodec {
namespace {

struct FormatName {
    Format format;
    std::string_view raw;
    std::string_view title;
};

constexpr FormatName kFormatNames[] = {
    {Format::base64, "base64", "Base64"}, {Format::base64url, "base64url", "Base64URL"},
    {Format::url, "url", "URL"},          {Format::fullURL, "fullURL", "Full URL"},
    {Format::html, "html", "HTML"},
};

struct DirectionName {
    Direction direction;
    std::string_view raw;
    std::string_view title;
};

constexpr DirectionName kDirectionNames[] = {
    {Direction::automatic, "auto", "Auto"},
    {Direction::encode, "encode", "Encode"},
    {Direction::decode, "decode", "Decode"},
};

// What a whole URL keeps besides the unreserved characters: its separators and delimiters.
constexpr std::string_view kURIDelimiters = ";,/?:@&=+$!*'()#";

struct NamedEntity {
    std::string_view name;
    char32_t character;
};

constexpr NamedEntity kNamedEntities[] = {
    {"amp", U'&'},        {"lt", U'<'},          {"gt", U'>'},          {"quot", U'"'},       {"apos", U'\''},
    {"nbsp", U'\u00A0'},  {"copy", U'\u00A9'},   {"reg", U'\u00AE'},    {"trade", U'\u2122'}, {"hellip", U'\u2026'},
    {"mdash", U'\u2014'}, {"ndash", U'\u2013'},  {"lsquo", U'\u2018'},  {"rsquo", U'\u2019'}, {"ldquo", U'\u201C'},
    {"rdquo", U'\u201D'}, {"bull", U'\u2022'},   {"middot", U'\u00B7'}, {"euro", U'\u20AC'},  {"pound", U'\u00A3'},
    {"yen", U'\u00A5'},   {"cent", U'\u00A2'},   {"sect", U'\u00A7'},   {"deg", U'\u00B0'},   {"plusmn", U'\u00B1'},
    {"times", U'\u00D7'}, {"divide", U'\u00F7'}, {"laquo", U'\u00AB'},  {"raquo", U'\u00BB'}, {"para", U'\u00B6'},
    {"larr", U'\u2190'},  {"rarr", U'\u2192'},   {"uarr", U'\u2191'},   {"darr", U'\u2193'},  {"hearts", U'\u2665'},
    {"check", U'\u2713'},
};

struct Signature {
    std::string_view bytes;
    std::string_view kind;
};

const Signature kSignatures[] = {
    {"\x89PNG", "a PNG image"},
    {"\xFF\xD8\xFF", "a JPEG image"},
    {"GIF8", "a GIF image"},
    {"%PDF", "a PDF"},
    {std::string_view("PK\x03\x04", 4), "a ZIP archive"},
    {"\x1F\x8B", "gzip data"},
    {"RIFF", "a RIFF file (WebP, WAV)"},
};

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Either Base64 alphabet, without the padding, read as the standard one: "-" and "_" become "+"
// and "/"; 0 for any other byte.
constexpr std::array<char, 256> kStandardDigits = [] {
    std::array<char, 256> digits{};
    for (int c = 'A'; c <= 'Z'; ++c) digits[c] = static_cast<char>(c);
    for (int c = 'a'; c <= 'z'; ++c) digits[c] = static_cast<char>(c);
    for (int c = '0'; c <= '9'; ++c) digits[c] = static_cast<char>(c);
    digits['+'] = digits['-'] = '+';
    digits['/'] = digits['_'] = '/';
    return digits;
}();

bool isAsciiWhiteSpace(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// The user-perceived character that starts at `at`.
std::string characterAt(std::string_view text, std::size_t at) {
    std::string first;
    forEachCharacter(text.substr(at), [&first](std::string_view cluster) {
        if (first.empty()) first = std::string(cluster);
    });
    return first;
}

bool isLineBreak(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

// A match of "%" and two hex digits anywhere.
bool hasPercentEscape(std::string_view text) {
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1))
        if (at + 2 < text.size() && isHexDigit(text[at + 1]) && isHexDigit(text[at + 2])) return true;
    return false;
}

// A match of "&#digits;", "&#xhex;" or "&name;" anywhere.
bool hasCharacterReference(std::string_view text) {
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        std::size_t i = at + 1;
        if (i < text.size() && text[i] == '#') {
            ++i;
            const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
            if (hex) ++i;
            const std::size_t digits = i;
            while (i < text.size() && (hex ? isHexDigit(text[i]) : isAsciiDigit(text[i]))) ++i;
            // "&#x;" may still read as decimal digits only when it has none: it does not.
            if (i > digits && i < text.size() && text[i] == ';') return true;
        } else if (i < text.size() && isAsciiLetter(text[i])) {
            while (i < text.size() && (isAsciiLetter(text[i]) || isAsciiDigit(text[i]))) ++i;
            if (i < text.size() && text[i] == ';') return true;
        }
    }
    return false;
}

std::optional<char32_t> numericReference(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (isAsciiDigit(c))
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        if (value > 0x10FFFF) return std::nullopt;  // checked every digit, so it never wraps
    }
    if (value >= 0xD800 && value <= 0xDFFF) return std::nullopt;
    return static_cast<char32_t>(value);
}

}  // namespace

std::string_view rawValue(Format format) {
    for (const FormatName& name : kFormatNames)
        if (name.format == format) return name.raw;
    return "base64";
}

std::string_view title(Format format) {
    for (const FormatName& name : kFormatNames)
        if (name.format == format) return name.title;
    return "Base64";
}

std::string_view rawValue(Direction direction) {
    for (const DirectionName& name : kDirectionNames)
        if (name.direction == direction) return name.raw;
    return "auto";
}

std::string_view title(Direction direction) {
    for (const DirectionName& name : kDirectionNames)
        if (name.direction == direction) return name.title;
    return "Auto";
}

std::optional<Format> formatNamed(std::string_view raw) {
    for (const FormatName& name : kFormatNames)
        if (name.raw == raw) return name.format;
    return std::nullopt;
}

std::optional<Direction> directionNamed(std::string_view raw) {
    for (const DirectionName& name : kDirectionNames)
        if (name.raw == raw) return name.direction;
    return std::nullopt;
}

std::string encode(std::string_view text, Format format) {
    switch (format) {
        case Format::base64:
            return base64Encode(text);
        case Format::base64url: {
            std::string encoded = base64Encode(text);
            for (char& c : encoded) {
                if (c == '+') c = '-';
                if (c == '/') c = '_';
            }
            while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
            return encoded;
        }
        case Format::url:
            return percentEncoded(text);
        case Format::fullURL:
            return percentEncoded(text, kURIDelimiters);
        case Format::html: {
            std::string escaped;
            escaped.reserve(text.size());
            for (const char c : text) {
                switch (c) {
                    case '&':
                        escaped += "&amp;";
                        break;
                    case '<':
                        escaped += "&lt;";
                        break;
                    case '>':
                        escaped += "&gt;";
                        break;
                    case '"':
                        escaped += "&quot;";
                        break;
                    case '\'':
                        escaped += "&#39;";
                        break;
                    default:
                        escaped += c;
                }
            }
            return escaped;
        }
    }
    return std::string(text);
}

Result<Decoded, Failure> decode(std::string_view text, Format format) {
    switch (format) {
        case Format::base64:
        case Format::base64url: {
            Result<std::string, Failure> bytes = base64Data(text, title(format));
            if (!bytes.ok()) return bytes.error();
            if (printableText(bytes.value())) return Decoded{Decoded::Kind::text, std::move(bytes).value()};
            return Decoded{Decoded::Kind::bytes, std::move(bytes).value()};
        }
        case Format::url:
        case Format::fullURL: {
            Result<std::string, Failure> decoded = percentDecode(text);
            if (!decoded.ok()) return decoded.error();
            return Decoded{Decoded::Kind::text, std::move(decoded).value()};
        }
        case Format::html:
            return Decoded{Decoded::Kind::text, htmlDecode(text)};
    }
    return Decoded{Decoded::Kind::text, std::string(text)};
}

Result<std::string, Failure> base64Data(std::string_view text, std::string_view name) {
    // One pass drops white space and reads either alphabet as the standard one, noting where the
    // first other character stands; a large body stays quick to decode.
    std::string clean(text.size(), '\0');
    char* const begin = clean.data();
    char* out = begin;
    std::optional<std::size_t> firstOther;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size;) {
        const unsigned char byte = bytes[at];
        if (byte < 0x80) {
            ++at;
            if (isAsciiWhiteSpace(byte)) continue;
            const char digit = kStandardDigits[byte];
            if (digit == 0 && !firstOther) firstOther = static_cast<std::size_t>(out - begin);
            *out++ = digit != 0 ? digit : static_cast<char>(byte);
            continue;
        }
        std::size_t next = at;
        const char32_t c = decodeUtf8(text, next);
        if (c == kInvalidCodePoint || !isWhiteSpace(c)) {
            if (!firstOther) firstOther = static_cast<std::size_t>(out - begin);
            for (std::size_t i = at; i < next; ++i) *out++ = static_cast<char>(bytes[i]);
        }
        at = next;
    }
    clean.resize(static_cast<std::size_t>(out - begin));
    if (clean.empty()) return Failure{"There’s nothing to decode"};
    if (clean.ends_with("=="))
        clean.resize(clean.size() - 2);
    else if (clean.ends_with("="))
        clean.pop_back();
    if (firstOther && *firstOther < clean.size()) {
        // Every character before this one is a single ASCII byte, so the byte offset counts them.
        const std::string nameText(name);
        return Failure{"Not " + nameText + ": '" + characterAt(clean, *firstOther) + "' at position " +
                       std::to_string(*firstOther + 1) + " isn’t a " + nameText + " character"};
    }
    if (clean.size() % 4 == 1)
        return Failure{"Not " + std::string(name) + ": it’s one character too long or too short"};
    clean.append((4 - clean.size() % 4) % 4, '=');
    std::optional<std::string> decoded = base64Decode(clean);
    if (!decoded) return Failure{"Not " + std::string(name) + ": the padding doesn’t fit"};
    return std::move(*decoded);
}

Result<std::string, Failure> percentDecode(std::string_view text) {
    if (std::optional<std::string> decoded = percentDecoded(text)) return std::move(*decoded);
    // Find the reason, counting positions in characters as the person sees them.
    std::vector<std::string_view> characters;
    forEachCharacter(text, [&characters](std::string_view cluster) { characters.push_back(cluster); });
    for (std::size_t at = 0; at < characters.size(); ++at) {
        if (characters[at] != "%") continue;
        std::string taken;
        for (std::size_t next = at + 1; next < characters.size() && next <= at + 2; ++next) taken += characters[next];
        const bool escape = taken.size() == 2 && isHexDigit(taken[0]) && isHexDigit(taken[1]);
        if (!escape)
            return Failure{"Not URL-encoded: '%" + taken + "' at position " + std::to_string(at + 1) +
                           " isn’t an escape"};
        at += 2;
    }
    return Failure{"Not URL-encoded: its escapes don’t spell valid UTF-8 text"};
}

std::string htmlDecode(std::string_view text) {
    if (text.find('&') == std::string_view::npos) return std::string(text);
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t at = 0;
    while (true) {
        const std::size_t amp = text.find('&', at);
        if (amp == std::string_view::npos) break;
        decoded.append(text.substr(at, amp - at));
        // The name ends at a ";" among the next twelve characters.
        std::size_t look = amp + 1;
        std::optional<std::size_t> semicolon;
        for (int seen = 0; seen < 12 && look < text.size(); ++seen) {
            if (text[look] == ';') {
                semicolon = look;
                break;
            }
            decodeUtf8(text, look);
        }
        if (semicolon) {
            if (std::optional<std::string> character = entity(text.substr(amp + 1, *semicolon - amp - 1))) {
                decoded += *character;
                at = *semicolon + 1;
                continue;
            }
        }
        decoded += '&';
        at = amp + 1;
    }
    decoded.append(text.substr(at));
    return decoded;
}

std::optional<std::string> entity(std::string_view name) {
    std::optional<char32_t> character;
    if (name.starts_with("#x") || name.starts_with("#X"))
        character = numericReference(name.substr(2), 16);
    else if (name.starts_with("#"))
        character = numericReference(name.substr(1), 10);
    else {
        for (const NamedEntity& known : kNamedEntities)
            if (known.name == name) character = known.character;
    }
    if (!character) return std::nullopt;
    std::string utf8;
    appendUtf8(utf8, *character);
    return utf8;
}

bool looksEncoded(std::string_view text, Format format) {
    switch (format) {
        case Format::base64:
        case Format::base64url: {
            const std::string_view trimmed = trimmedWhiteSpace(text);
            if (trimmed.find_first_of(" \t") != std::string_view::npos) return false;
            std::string joined;
            std::size_t characters = 0;
            for (std::size_t at = 0; at < trimmed.size();) {
                const std::size_t start = at;
                const char32_t c = decodeUtf8(trimmed, at);
                if (c != kInvalidCodePoint && isLineBreak(c)) continue;
                joined.append(trimmed.substr(start, at - start));
                ++characters;
            }
            if (characters < 4) return false;
            Result<std::string, Failure> bytes = base64Data(joined, "Base64");
            if (!bytes.ok()) return false;
            if (printableText(bytes.value())) return true;
            if (joined.ends_with("=") && characters >= 12) return true;
            return characters >= 64;
        }
        case Format::url:
        case Format::fullURL:
            return hasPercentEscape(text);
        case Format::html:
            return hasCharacterReference(text);
    }
    return false;
}

std::optional<std::string_view> printableText(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F) return std::nullopt;
            ++at;
            continue;
        }
        const char32_t c = decodeUtf8(bytes, at);
        if (c == kInvalidCodePoint || c == kReplacementCharacter) return std::nullopt;
    }
    return bytes;
}

std::optional<std::string_view> fileKind(std::string_view bytes) {
    const std::string_view start = bytes.substr(0, 8);
    for (const Signature& signature : kSignatures)
        if (start.starts_with(signature.bytes)) return signature.kind;
    return std::nullopt;
}

std::string hexDump(std::string_view bytes, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string_view shown = bytes.substr(0, limit);
    std::string dump;
    for (std::size_t offset = 0; offset < shown.size(); offset += 8) {
        if (offset > 0) dump += '\n';
        char number[32];
        const auto written = std::to_chars(number, number + sizeof number, offset, 16);
        const std::string digits(number, written.ptr);
        if (digits.size() < 4) dump.append(4 - digits.size(), '0');
        dump += digits;
        dump += "  ";
        const std::string_view run = shown.substr(offset, 8);
        std::string hex;
        for (std::size_t i = 0; i < run.size(); ++i) {
            const auto byte = static_cast<unsigned char>(run[i]);
            if (i > 0) hex += ' ';
            hex += kHex[byte >> 4];
            hex += kHex[byte & 0xF];
        }
        hex.resize(23, ' ');
        dump += hex;
        dump += "  ";
        for (const char c : run) {
            const auto byte = static_cast<unsigned char>(c);
            dump += byte >= 0x20 && byte <= 0x7E ? c : '.';
        }
    }
    if (bytes.size() > limit) dump += dump.empty() ? "…" : "\n…";
    return dump;
}

}  // namespace nimbril::TextCodec
