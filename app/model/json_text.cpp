#include "app/model/json_text.h"

#include "app/base/byte_words.h"
#include "app/base/json_nesting.h"
#include "app/base/utf8.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace nimbril {
namespace {

using json = nlohmann::json;

// Deeper documents go to the library, which reads them without recursion.
constexpr int kMaxDirectDepth = 64;
static_assert(kMaxDirectDepth <= kMaxJSONNesting, "what the direct path reads is within every nesting limit");

// The direct path. Each step answers false to give the text up to the library, never to refuse
// it: only what this path reads completely is its own answer.
class DirectReader {
public:
    explicit DirectReader(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    std::optional<json> document() {
        json value;
        skipSpace();
        if (!readValue(value, 0)) return std::nullopt;
        skipSpace();
        if (m_at != m_end) return std::nullopt;
        return value;
    }

private:
    const char* m_at;
    const char* m_end;

    bool atEnd() const { return m_at == m_end; }
    unsigned char peek() const { return static_cast<unsigned char>(*m_at); }

    void skipSpace() {
        while (!atEnd() && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) ++m_at;
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    bool readValue(json& out, int depth) {
        if (atEnd()) return false;
        switch (*m_at) {
            case '{':
                return readObject(out, depth + 1);
            case '[':
                return readArray(out, depth + 1);
            case '"': {
                std::string text;
                if (!readString(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                out = true;
                return literal("true");
            case 'f':
                out = false;
                return literal("false");
            case 'n':
                out = nullptr;
                return literal("null");
            default:
                return readNumber(out);
        }
    }

    bool readObject(json& out, int depth) {
        if (depth > kMaxDirectDepth) return false;
        ++m_at;  // {
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        skipSpace();
        if (!atEnd() && *m_at == '}') {
            ++m_at;
            return true;
        }
        while (true) {
            skipSpace();
            if (atEnd() || *m_at != '"') return false;
            std::string key;
            if (!readString(key)) return false;
            skipSpace();
            if (atEnd() || *m_at != ':') return false;
            ++m_at;
            skipSpace();
            json value;
            if (!readValue(value, depth)) return false;
            // Which of two equal keys wins is the library's rule, so such text is its to read.
            if (!members.emplace(std::move(key), std::move(value)).second) return false;
            skipSpace();
            if (atEnd()) return false;
            if (*m_at == '}') {
                ++m_at;
                return true;
            }
            if (*m_at != ',') return false;
            ++m_at;
        }
    }

    bool readArray(json& out, int depth) {
        if (depth > kMaxDirectDepth) return false;
        ++m_at;  // [
        out = json::array();
        auto& elements = out.get_ref<json::array_t&>();
        skipSpace();
        if (!atEnd() && *m_at == ']') {
            ++m_at;
            return true;
        }
        while (true) {
            skipSpace();
            json value;
            if (!readValue(value, depth)) return false;
            elements.push_back(std::move(value));
            skipSpace();
            if (atEnd()) return false;
            if (*m_at == ']') {
                ++m_at;
                return true;
            }
            if (*m_at != ',') return false;
            ++m_at;
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool readHex4(std::uint32_t& out) {
        if (m_end - m_at < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(m_at[i]);
            if (digit < 0) return false;
            out = out * 16 + static_cast<std::uint32_t>(digit);
        }
        m_at += 4;
        return true;
    }

    // After a backslash: one escape, \u pairs of surrogates included.
    bool readEscape(std::string& out) {
        if (atEnd()) return false;
        const char c = *m_at++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t code = 0;
        if (!readHex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u') return false;
            m_at += 2;
            if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        nimbril::appendUtf8(out, static_cast<char32_t>(code));
        return true;
    }

    static bool continuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

    // One well-formed UTF-8 sequence of two to four bytes, with no overlong form, no surrogate
    // and nothing above U+10FFFF; its length, or 0.
    std::size_t utf8Sequence() const {
        const auto* b = reinterpret_cast<const unsigned char*>(m_at);
        const std::size_t left = static_cast<std::size_t>(m_end - m_at);
        const unsigned char lead = b[0];
        if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && continuation(b[1]) ? 2 : 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            if (left < 3 || !continuation(b[2])) return 0;
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            return b[1] >= low && b[1] <= high ? 3 : 0;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            if (left < 4 || !continuation(b[2]) || !continuation(b[3])) return 0;
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            return b[1] >= low && b[1] <= high ? 4 : 0;
        }
        return 0;
    }

    bool readString(std::string& out) {
        ++m_at;  // "
        const char* run = m_at;
        while (true) {
            // Plain ASCII with no quote, backslash or control character, eight bytes at a time.
            while (m_end - m_at >= static_cast<std::ptrdiff_t>(byte_words::kSize)) {
                const std::uint64_t word = byte_words::load(m_at);
                if (byte_words::anyHigh(word) || byte_words::anyBelow(word, 0x20) || byte_words::anyEqual(word, '"') ||
                    byte_words::anyEqual(word, '\\'))
                    break;
                m_at += byte_words::kSize;
            }
            if (atEnd()) return false;
            const unsigned char b = peek();
            if (b == '"') {
                out.append(run, m_at);
                ++m_at;
                return true;
            }
            if (b == '\\') {
                out.append(run, m_at);
                ++m_at;
                if (!readEscape(out)) return false;
                run = m_at;
                continue;
            }
            if (b < 0x20) return false;
            if (b < 0x80) {
                ++m_at;
                continue;
            }
            const std::size_t length = utf8Sequence();
            if (length == 0) return false;
            m_at += length;
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool readNumber(json& out) {
        const char* start = m_at;
        const bool negative = *m_at == '-';
        if (negative) ++m_at;
        if (atEnd() || !isDigit(*m_at)) return false;
        std::uint64_t magnitude = 0;
        bool fits = true;
        if (*m_at == '0') {
            ++m_at;
        } else {
            while (!atEnd() && isDigit(*m_at)) {
                const auto digit = static_cast<std::uint64_t>(*m_at - '0');
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) fits = false;
                if (fits) magnitude = magnitude * 10 + digit;
                ++m_at;
            }
        }
        bool fraction = false;
        if (!atEnd() && *m_at == '.') {
            fraction = true;
            ++m_at;
            if (atEnd() || !isDigit(*m_at)) return false;
            while (!atEnd() && isDigit(*m_at)) ++m_at;
        }
        if (!atEnd() && (*m_at == 'e' || *m_at == 'E')) {
            fraction = true;
            ++m_at;
            if (!atEnd() && (*m_at == '+' || *m_at == '-')) ++m_at;
            if (atEnd() || !isDigit(*m_at)) return false;
            while (!atEnd() && isDigit(*m_at)) ++m_at;
        }
        if (!fraction) {
            // Integers beyond 64 bits become floats in the library's own way.
            if (!fits) return false;
            if (!negative) {
                out = magnitude;
                return true;
            }
            constexpr auto kLargestNegative = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
            if (magnitude > kLargestNegative) return false;
            out = magnitude == kLargestNegative ? std::numeric_limits<std::int64_t>::min()
                                                : -static_cast<std::int64_t>(magnitude);
            return true;
        }
        // The C locale, so the decimal point is a point whatever the person's locale says.
        static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
        if (cLocale == static_cast<locale_t>(nullptr)) return false;
        const std::string token(start, m_at);
        char* end = nullptr;
        const double value = ::strtod_l(token.c_str(), &end, cLocale);
        if (end != token.c_str() + token.size() || !std::isfinite(value)) return false;
        out = value;
        return true;
    }
};

}  // namespace

json parseJSONText(std::string_view text, std::optional<int> nestingLimit) {
    // The direct path nests no deeper than any limit allows, so only the library's text is counted.
    if (!nestingLimit || *nestingLimit >= kMaxDirectDepth)
        if (std::optional<json> direct = DirectReader(text).document()) return std::move(*direct);
    if (nestingLimit && !jsonNestingWithinLimit(text, *nestingLimit)) return json(json::value_t::discarded);
    return json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace nimbril
