#include "app/integrations/config_json.h"

#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/json_nesting.h"

namespace nimbril {

namespace {

// A number kept as written travels as a binary value with this subtype: the JSON reader never
// makes binary values, so nothing else can be mistaken for one.
constexpr std::uint8_t kRawNumberSubtype = 0x4e;

bool isRawNumber(const ConfigJson& value) {
    return value.is_binary() && value.get_binary().has_subtype() && value.get_binary().subtype() == kRawNumberSubtype;
}

std::string rawNumberText(const ConfigJson& value) {
    const auto& bytes = value.get_binary();
    return std::string(bytes.begin(), bytes.end());
}

ConfigJson rawNumber(const std::string& text) {
    return ConfigJson::binary(std::vector<std::uint8_t>(text.begin(), text.end()), kRawNumberSubtype);
}

// Builds the document from the reader's events, keeping the text of numbers that a plain
// double would not reproduce.
class Builder {
public:
    using json = ConfigJson;

    bool null() { return put(nullptr) != nullptr; }
    bool boolean(bool value) { return put(value) != nullptr; }
    bool number_integer(json::number_integer_t value) { return put(value) != nullptr; }
    bool number_unsigned(json::number_unsigned_t value) { return put(value) != nullptr; }
    bool number_float(json::number_float_t value, const std::string& lexed) {
        // The reader hands over the number's text with the C library's decimal mark, a comma
        // under some locales; the file had a point, and a point is written back.
        std::string text = lexed;
        for (char& c : text)
            if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E')) c = '.';
        const bool sameText = json(value).dump() == text;
        return put(sameText ? json(value) : rawNumber(text)) != nullptr;
    }
    bool string(std::string& value) { return put(std::move(value)) != nullptr; }
    bool binary(json::binary_t& value) { return put(json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) {
        m_stack.push_back(put(json::object()));
        return true;
    }
    bool key(std::string& key) {
        m_key = std::move(key);
        return true;
    }
    bool end_object() {
        m_stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        m_stack.push_back(put(json::array()));
        return true;
    }
    bool end_array() {
        m_stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        m_error = error.what();
        // The reader's message starts with its own code in brackets; the rest is the sentence.
        if (auto close = m_error.find("] "); m_error.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            m_error.erase(0, close + 2);
        return false;
    }

    json& root() { return m_root; }
    const std::string& error() const { return m_error; }
    bool sawBareValue() const { return m_bareValue; }

private:
    // Containers on the stack stay put: a parent never grows while its child is open, and
    // object members live in map nodes.
    json* put(json value) {
        if (m_stack.empty()) {
            // A file of settings holds an object or an array; a lone number or string is a
            // syntax error, as the agents' own readers take it.
            if (!value.is_object() && !value.is_array()) {
                m_bareValue = true;
                return nullptr;
            }
            m_root = std::move(value);
            return &m_root;
        }
        json& top = *m_stack.back();
        if (top.is_object()) {
            json& slot = top[m_key];
            slot = std::move(value);
            return &slot;
        }
        top.push_back(std::move(value));
        return &top.back();
    }

    json m_root;
    std::vector<json*> m_stack;
    std::string m_key;
    std::string m_error;
    bool m_bareValue = false;
};

// The reader's wording for a top-level value that is neither an object nor an array, placed at
// the value's first character.
std::string bareValueError(std::string_view text) {
    std::size_t at = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    std::size_t line = 1;
    std::size_t column = 1;
    for (; at < text.size() && std::string_view(" \t\r\n").find(text[at]) != std::string_view::npos; ++at) {
        if (text[at] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
           ": syntax error while parsing value - a bare value at the top level; expected '[' or '{'";
}

void writeCanonical(const ConfigJson& value, int depth, std::string& out) {
    auto indent = [&](int level) { out.append(static_cast<std::size_t>(level) * 2, ' '); };
    if (isRawNumber(value)) {
        out += rawNumberText(value);
        return;
    }
    if (!value.is_object() && !value.is_array()) {
        // Scalars: the library's own form, which leaves "/" and UTF-8 as they are and escapes
        // quotes, backslashes and control characters.
        out += value.dump();
        return;
    }
    const bool object = value.is_object();
    if (value.empty()) {
        out += object ? "{}" : "[]";
        return;
    }
    out += object ? "{\n" : "[\n";
    for (auto member = value.begin(); member != value.end(); ++member) {
        if (member != value.begin()) out += ",\n";
        indent(depth + 1);
        if (object) out += ConfigJson(member.key()).dump() + ": ";
        writeCanonical(*member, depth + 1, out);
    }
    out += "\n";
    indent(depth);
    out += object ? "}" : "]";
}

double numberValue(const ConfigJson& value) {
    if (isRawNumber(value)) {
        // The file's own digits, read with a point whatever the desktop's locale says; out of
        // range goes to infinity or zero as the C library rounds it.
        static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return ::strtod_l(rawNumberText(value).c_str(), nullptr, cLocale);
    }
    return value.get<double>();
}

bool isNumber(const ConfigJson& value) { return value.is_number() || isRawNumber(value); }

}  // namespace

IntegrationResult<ConfigJson> parseConfigJson(std::string_view text) {
    // Refused before it is read: writing back or comparing a deeper document recurses per level.
    if (!jsonNestingWithinLimit(text))
        return IntegrationError::other("the JSON nests deeper than " + std::to_string(kMaxJSONNesting) + " levels");
    Builder builder;
    try {
        if (!ConfigJson::sax_parse(text, &builder))
            return IntegrationError::other(builder.sawBareValue() ? bareValueError(text) : builder.error());
    } catch (const std::exception& error) {
        return IntegrationError::other(error.what());
    }
    return std::move(builder.root());
}

IntegrationResult<std::string> canonicalJsonText(const ConfigJson& value) {
    std::string out;
    try {
        writeCanonical(value, 0, out);
    } catch (const nlohmann::json::exception&) {
        // The only failure left is a string that is not valid UTF-8.
        return IntegrationError::malformedConfig("<in-memory JSON>");
    }
    return out;
}

bool configJsonEqual(const ConfigJson& a, const ConfigJson& b) {
    if (isRawNumber(a) || isRawNumber(b)) return isNumber(a) && isNumber(b) && numberValue(a) == numberValue(b);
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right)
            if (left.key() != right.key() || !configJsonEqual(*left, *right)) return false;
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!configJsonEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() || b.is_object() || a.is_array() || b.is_array()) return false;
    return a == b;
}

bool isIntegerNumber(const ConfigJson& value) {
    if (isRawNumber(value)) return rawNumberText(value).find_first_of(".eE") == std::string::npos;
    return value.is_number_integer();
}

bool isArrayOfObjects(const ConfigJson& value) {
    if (!value.is_array()) return false;
    for (const auto& element : value)
        if (!element.is_object()) return false;
    return true;
}

}  // namespace nimbril
