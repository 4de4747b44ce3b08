#include "app/tools/json/json_parser.h"

#include "app/base/utf8.h"

#include <array>
#include <utility>
#include <vector>

namespace nimbril {

namespace {

struct OtherLiteral {
    std::string_view word;
    std::string_view replacement;
};

// Spellings of the three literals from other languages, answered with the JSON one.
constexpr std::array<OtherLiteral, 8> otherLiterals{{
    {"True", "true"},
    {"TRUE", "true"},
    {"False", "false"},
    {"FALSE", "false"},
    {"None", "null"},
    {"NULL", "null"},
    {"Null", "null"},
    {"nil", "null"},
}};

const OtherLiteral* otherLiteral(std::string_view word) {
    for (const OtherLiteral& entry : otherLiterals) {
        if (entry.word == word) return &entry;
    }
    return nullptr;
}

constexpr std::string_view kCurlyQuotes = "Curly quotes (“ ”) aren’t JSON: use straight quotes (\")";
constexpr std::string_view kComments = "Comments aren’t allowed in JSON";

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '$';
}
bool isWhitespace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

JSONParser::JSONParser(std::string_view text) : m_bytes(text) {
    if (m_bytes.substr(0, 3) == "\xEF\xBB\xBF") m_position = 3;
}

Result<JSONNode, JSONSyntaxError> JSONParser::parseDocument() {
    skipWhitespace();
    if (atEnd()) return error({"There’s nothing to read yet", m_position});
    Step<JSONNode> value = parseValue();
    if (!value.ok()) return error(value.error());
    skipWhitespace();
    if (!atEnd()) return error({"Unexpected " + describe(m_position) + " after the end of the JSON", m_position});
    return std::move(value).value();
}

JSONParser::Step<JSONNode> JSONParser::parseValue() {
    if (atEnd()) return Failure{"The JSON ends too early", m_position};
    const std::size_t start = m_position;
    const auto c = static_cast<unsigned char>(m_bytes[start]);
    switch (c) {
        case '[':
            return parseArray();
        case '{':
            return parseObject();
        case '"': {
            Step<std::string> text = parseString();
            if (!text.ok()) return text.error();
            return JSONNode::string(std::move(text).value());
        }
        case 't':
            return expectLiteral("true", JSONNode::boolean(true));
        case 'f':
            return expectLiteral("false", JSONNode::boolean(false));
        case 'n':
            return expectLiteral("null", JSONNode::null());
        case '\'':
            return Failure{"Strings need double quotes, not single quotes", start};
        case '+':
        case '.':
            return Failure{"Numbers must start with a digit or '-'", start};
        case '/':
            return Failure{std::string(kComments), start};
        default:
            break;
    }
    if (c == '-' || isDigit(c)) return parseNumber();
    if (isCurlyQuote(start)) return Failure{std::string(kCurlyQuotes), start};
    const std::string_view word = readWord(start);
    if (word == "NaN" || word == "Infinity" || word == "undefined") {
        return Failure{std::string(word) + " isn’t a JSON value; use null or a number", start};
    }
    if (const OtherLiteral* other = otherLiteral(word)) {
        return Failure{std::string(word) + " isn’t JSON; use " + std::string(other->replacement), start};
    }
    return Failure{"Unexpected " + describe(start), start};
}

namespace {

// Leaving an array or object, whether it closed or failed, gives its nesting level back.
struct LevelGiveBack {
    int& depth;
    ~LevelGiveBack() { --depth; }
};

}  // namespace

Result<void, JSONParser::Failure> JSONParser::enter(std::size_t at) {
    ++m_depth;
    if (m_depth > kMaximumDepth) return Failure{"Nested more than 100 levels deep", at};
    return {};
}

JSONParser::Step<JSONNode> JSONParser::parseArray() {
    const std::size_t open = m_position;
    const LevelGiveBack leave{m_depth};
    if (auto entered = enter(open); !entered.ok()) return entered.error();
    ++m_position;
    skipWhitespace();
    std::vector<JSONNode> items;
    if (!atEnd() && m_bytes[m_position] == ']') {
        ++m_position;
        return JSONNode::array(std::move(items));
    }
    const Failure neverClosed{"The array is never closed; add a ']'", open};
    for (;;) {
        skipWhitespace();
        if (atEnd()) return neverClosed;
        Step<JSONNode> item = parseValue();
        if (!item.ok()) return item.error();
        items.push_back(std::move(item).value());
        skipWhitespace();
        if (atEnd()) return neverClosed;
        const char c = m_bytes[m_position];
        if (c == ',') {
            const std::size_t comma = m_position;
            ++m_position;
            skipWhitespace();
            if (!atEnd() && m_bytes[m_position] == ']') return Failure{"Trailing comma before ']'", comma};
            continue;
        }
        if (c == ']') {
            ++m_position;
            return JSONNode::array(std::move(items));
        }
        return Failure{"Expected ',' or ']' after an item, found " + describe(m_position), m_position};
    }
}

JSONParser::Step<JSONNode> JSONParser::parseObject() {
    const std::size_t open = m_position;
    const LevelGiveBack leave{m_depth};
    if (auto entered = enter(open); !entered.ok()) return entered.error();
    ++m_position;
    skipWhitespace();
    std::vector<JSONMember> members;
    if (!atEnd() && m_bytes[m_position] == '}') {
        ++m_position;
        return JSONNode::object(std::move(members));
    }
    const Failure neverClosed{"The object is never closed; add a '}'", open};
    for (;;) {
        skipWhitespace();
        if (atEnd()) return neverClosed;
        const std::size_t at = m_position;
        const auto c = static_cast<unsigned char>(m_bytes[at]);
        if (c != '"') {
            if (c == '/') return Failure{std::string(kComments), at};
            if (c == '\'') return Failure{"Property names need double quotes, not single quotes", at};
            if (isCurlyQuote(at)) return Failure{std::string(kCurlyQuotes), at};
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$') {
                return Failure{"Property names need double quotes", at};
            }
            return Failure{"Expected a property name in double quotes, found " + describe(at), at};
        }
        Step<std::string> key = parseString();
        if (!key.ok()) return key.error();
        skipWhitespace();
        if (atEnd()) return neverClosed;
        if (m_bytes[m_position] != ':') return Failure{"Expected ':' after the property name", m_position};
        ++m_position;
        skipWhitespace();
        Step<JSONNode> value = parseValue();
        if (!value.ok()) return value.error();
        members.push_back({std::move(key).value(), std::move(value).value()});
        skipWhitespace();
        if (atEnd()) return neverClosed;
        const char next = m_bytes[m_position];
        if (next == ',') {
            const std::size_t comma = m_position;
            ++m_position;
            skipWhitespace();
            if (!atEnd() && m_bytes[m_position] == '}') return Failure{"Trailing comma before '}'", comma};
            continue;
        }
        if (next == '}') {
            ++m_position;
            return JSONNode::object(std::move(members));
        }
        if (next == '"') return Failure{"Missing ',' between properties", m_position};
        return Failure{"Expected ',' or '}' after a value, found " + describe(m_position), m_position};
    }
}

JSONParser::Step<std::string> JSONParser::parseString() {
    const std::size_t open = m_position;
    ++m_position;
    std::string raw;
    for (;;) {
        // Plain bytes are taken in runs; only quotes, backslashes and control bytes stop the run.
        const std::size_t runStart = m_position;
        while (!atEnd()) {
            const auto c = static_cast<unsigned char>(m_bytes[m_position]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            ++m_position;
        }
        raw.append(m_bytes.substr(runStart, m_position - runStart));
        if (atEnd()) return Failure{"This string is never closed; add a '\"'", open};
        const auto c = static_cast<unsigned char>(m_bytes[m_position]);
        if (c == '"') {
            ++m_position;
            return withInvalidUtf8Replaced(raw);
        }
        if (c == '\\') {
            if (auto escaped = parseEscape(raw); !escaped.ok()) return escaped.error();
            continue;
        }
        if (c == '\n') return Failure{"Line breaks inside a string must be escaped (\\n)", m_position};
        return Failure{"Control characters inside a string must be escaped (\\n)", m_position};
    }
}

Result<void, JSONParser::Failure> JSONParser::parseEscape(std::string& into) {
    const std::size_t backslash = m_position;
    if (backslash + 1 >= m_bytes.size()) return Failure{"This string is never closed", backslash};
    const auto c = static_cast<unsigned char>(m_bytes[backslash + 1]);
    char simple = 0;
    switch (c) {
        case '"':
            simple = '"';
            break;
        case '/':
            simple = '/';
            break;
        case '\\':
            simple = '\\';
            break;
        case 'b':
            simple = '\b';
            break;
        case 'f':
            simple = '\f';
            break;
        case 'n':
            simple = '\n';
            break;
        case 'r':
            simple = '\r';
            break;
        case 't':
            simple = '\t';
            break;
        case 'u':
            break;
        default: {
            std::string shown;
            appendUtf8(shown, c);  // a byte from 0x80 up shows as its Latin-1 character
            return Failure{"'\\" + shown + "' isn’t a JSON escape", backslash};
        }
    }
    if (simple != 0) {
        into.push_back(simple);
        m_position = backslash + 2;
        return {};
    }
    Step<char32_t> first = readHex4(backslash);
    if (!first.ok()) return first.error();
    m_position = backslash + 6;
    const char32_t unit = first.value();
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        appendUtf8(into, kReplacementCharacter);
        return {};
    }
    if (unit < 0xD800 || unit > 0xDBFF) {
        appendUtf8(into, unit);
        return {};
    }
    // A high surrogate pairs with the escape right after it, if there is one.
    if (m_bytes.substr(m_position, 2) != "\\u") {
        appendUtf8(into, kReplacementCharacter);
        return {};
    }
    Step<char32_t> second = readHex4(m_position);
    if (!second.ok()) return second.error();
    m_position += 6;
    const char32_t low = second.value();
    if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(into, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    } else {
        appendUtf8(into, kReplacementCharacter);
    }
    return {};
}

JSONParser::Step<char32_t> JSONParser::readHex4(std::size_t escapeStart) {
    const Failure needsFour{"A \\u escape needs four hex digits", escapeStart};
    if (m_bytes.size() - escapeStart < 6) return needsFour;
    char32_t value = 0;
    for (std::size_t i = escapeStart + 2; i < escapeStart + 6; ++i) {
        const int digit = hexValue(static_cast<unsigned char>(m_bytes[i]));
        if (digit < 0) return needsFour;
        value = value * 16 + static_cast<char32_t>(digit);
    }
    return value;
}

JSONParser::Step<JSONNode> JSONParser::parseNumber() {
    const std::size_t start = m_position;
    auto digitAt = [this](std::size_t at) {
        return at < m_bytes.size() && isDigit(static_cast<unsigned char>(m_bytes[at]));
    };
    if (m_bytes[m_position] == '-') ++m_position;
    if (!digitAt(m_position)) return Failure{"Expected a digit after '-'", m_position};
    if (m_bytes[m_position] == '0' && digitAt(m_position + 1)) {
        return Failure{"Numbers can’t have leading zeros", start};
    }
    while (digitAt(m_position)) ++m_position;
    if (!atEnd() && m_bytes[m_position] == '.') {
        ++m_position;
        if (!digitAt(m_position)) return Failure{"Expected a digit after '.'", m_position};
        while (digitAt(m_position)) ++m_position;
    }
    if (!atEnd() && (m_bytes[m_position] == 'e' || m_bytes[m_position] == 'E')) {
        ++m_position;
        if (!atEnd() && (m_bytes[m_position] == '+' || m_bytes[m_position] == '-')) ++m_position;
        if (!digitAt(m_position)) return Failure{"Expected a digit in the exponent", m_position};
        while (digitAt(m_position)) ++m_position;
    }
    return JSONNode::number(std::string(m_bytes.substr(start, m_position - start)));
}

JSONParser::Step<JSONNode> JSONParser::expectLiteral(std::string_view literal, JSONNode value) {
    const std::size_t start = m_position;
    if (m_bytes.substr(start, literal.size()) == literal) {
        m_position += literal.size();
        return value;
    }
    const std::string_view word = readWord(start);
    if (const OtherLiteral* other = otherLiteral(word)) {
        return Failure{std::string(word) + " isn’t JSON; use " + std::string(other->replacement), start};
    }
    return Failure{"Expected " + std::string(literal) + " here", start};
}

std::string_view JSONParser::readWord(std::size_t at) const {
    std::size_t end = at;
    while (end < m_bytes.size() && isWordByte(static_cast<unsigned char>(m_bytes[end]))) ++end;
    return m_bytes.substr(at, end - at);
}

bool JSONParser::isCurlyQuote(std::size_t at) const {
    if (m_bytes.size() - at < 3) return false;
    const auto third = static_cast<unsigned char>(m_bytes[at + 2]);
    return m_bytes[at] == '\xE2' && m_bytes[at + 1] == '\x80' && third >= 0x98 && third <= 0x9D;
}

std::string JSONParser::describe(std::size_t at) const {
    std::size_t next = at;
    const char32_t codePoint = decodeUtf8(m_bytes, next);
    std::string shown;
    if (codePoint == kInvalidCodePoint) {
        appendUtf8(shown, static_cast<unsigned char>(m_bytes[at]));
    } else {
        shown = m_bytes.substr(at, next - at);
    }
    return "'" + shown + "'";
}

void JSONParser::skipWhitespace() {
    while (!atEnd() && isWhitespace(static_cast<unsigned char>(m_bytes[m_position]))) ++m_position;
}

JSONSyntaxError JSONParser::error(const Failure& failure) const {
    JSONSyntaxError result{failure.message, 1, 1};
    const std::size_t end = std::min(failure.position, m_bytes.size());
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(m_bytes[i]);
        if (c == '\n') {
            ++result.line;
            result.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++result.column;
        }
    }
    return result;
}

}  // namespace nimbril
