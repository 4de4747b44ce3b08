#include "app/model/json_reader.h"

#include <cctype>
#include <cmath>

#include "app/model/vesk_date.h"

namespace nimbril {

namespace {

std::string numberText(const nlohmann::json& value) { return value.dump(); }

// A link is any text that parses as a URL reference: not empty, no white space or control
// characters, none of the characters a URL never holds unescaped, and a well-formed scheme
// when it has one.
bool isLink(std::string_view text) {
    if (text.empty()) return false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
        switch (c) {
            case '"':
            case '<':
            case '>':
            case '\\':
            case '^':
            case '`':
            case '{':
            case '|':
            case '}':
                return false;
            default:
                break;
        }
    }
    const std::size_t colon = text.find(':');
    const std::size_t delimiter = text.find_first_of("/?#");
    if (colon != std::string_view::npos && (delimiter == std::string_view::npos || colon < delimiter)) {
        if (colon == 0) return false;
        const auto first = static_cast<unsigned char>(text[0]);
        if (!std::isalpha(first)) return false;
        for (std::size_t i = 1; i < colon; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
        }
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
    }
    return true;
}

}  // namespace

std::vector<PathKey> JsonReader::path() const {
    std::vector<PathKey> out;
    out.reserve(m_path.size() + 1);
    for (const Step& step : m_path)
        out.push_back(step.isIndex ? PathKey::position(step.index) : PathKey::key(std::string(step.name)));
    return out;
}

void JsonReader::failWrongType(ExpectedKind expected) const {
    throw DecodeFailure{DecodingError::wrongType(path(), expected)};
}

void JsonReader::failNull(ExpectedKind expected) const {
    throw DecodeFailure{DecodingError::nullValue(path(), expected)};
}

void JsonReader::failData(std::string description) const {
    throw DecodeFailure{DecodingError::invalidData(path(), std::move(description))};
}

void JsonReader::failNotAMember(const std::string& text) const {
    throw DecodeFailure{DecodingError::notAMember(path(), text)};
}

void JsonReader::failMissing(std::string_view key) const {
    std::vector<PathKey> where = path();
    where.push_back(PathKey::key(std::string(key)));
    throw DecodeFailure{DecodingError::missingKey(std::move(where))};
}

const nlohmann::json* JsonReader::member(const Json& object, std::string_view key) {
    const auto& members = object.get_ref<const Json::object_t&>();
    auto it = members.find(key);
    return it == members.end() ? nullptr : &it->second;
}

void JsonReader::expectObject(const Json& value) const {
    if (value.is_object()) return;
    if (value.is_null()) failNull(ExpectedKind::Object);
    failWrongType(ExpectedKind::Object);
}

double JsonReader::real(const Json& value) const {
    if (value.is_number()) return value.get<double>();
    if (value.is_null()) failNull(ExpectedKind::Number);
    failWrongType(ExpectedKind::Number);
}

int64_t JsonReader::integer(const Json& value) const {
    using Type = Json::value_t;
    switch (value.type()) {
        case Type::number_integer:
            return value.get<int64_t>();
        case Type::number_unsigned: {
            const auto n = value.get<uint64_t>();
            if (n <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(n);
            break;
        }
        case Type::number_float: {
            // Only integral values inside [-2^63, 2^63) convert; anything else would be undefined.
            const double d = value.get<double>();
            if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
                return static_cast<int64_t>(d);
            break;
        }
        case Type::null:
            failNull(ExpectedKind::Number);
        default:
            failWrongType(ExpectedKind::Number);
    }
    failData("Number " + numberText(value) + " is not a 64-bit integer");
}

bool JsonReader::boolean(const Json& value) const {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_null()) failNull(ExpectedKind::Bool);
    failWrongType(ExpectedKind::Bool);
}

const std::string& JsonReader::text(const Json& value) const {
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_null()) failNull(ExpectedKind::Text);
    failWrongType(ExpectedKind::Text);
}

double JsonReader::date(const Json& value) const {
    if (value.is_number()) return dateFromNumber(value.get<double>());
    const std::string& sent = text(value);
    if (auto parsed = parseInternetDate(sent)) return *parsed;
    failData("Invalid date " + sent);
}

std::string JsonReader::link(const Json& value) const {
    const std::string& sent = text(value);
    if (!isLink(sent)) failData("Invalid URL " + sent);
    return sent;
}

std::string JsonReader::requiredText(const Json& object, std::string_view key) {
    return required(object, key, [](JsonReader& r, const Json& v) -> const std::string& { return r.text(v); });
}

std::optional<std::string> JsonReader::optionalText(const Json& object, std::string_view key) {
    return optional(object, key, [](JsonReader& r, const Json& v) -> const std::string& { return r.text(v); });
}

double JsonReader::requiredReal(const Json& object, std::string_view key) {
    return required(object, key, [](JsonReader& r, const Json& v) { return r.real(v); });
}

std::optional<double> JsonReader::optionalReal(const Json& object, std::string_view key) {
    return optional(object, key, [](JsonReader& r, const Json& v) { return r.real(v); });
}

std::optional<int64_t> JsonReader::optionalInteger(const Json& object, std::string_view key) {
    return optional(object, key, [](JsonReader& r, const Json& v) { return r.integer(v); });
}

bool JsonReader::requiredBool(const Json& object, std::string_view key) {
    return required(object, key, [](JsonReader& r, const Json& v) { return r.boolean(v); });
}

std::optional<bool> JsonReader::optionalBool(const Json& object, std::string_view key) {
    return optional(object, key, [](JsonReader& r, const Json& v) { return r.boolean(v); });
}

double JsonReader::requiredDate(const Json& object, std::string_view key) {
    return required(object, key, [](JsonReader& r, const Json& v) { return r.date(v); });
}

std::optional<double> JsonReader::optionalDate(const Json& object, std::string_view key) {
    return optional(object, key, [](JsonReader& r, const Json& v) { return r.date(v); });
}

std::optional<std::string> JsonReader::optionalLink(const Json& object, std::string_view key) {
    return optional(object, key, [](JsonReader& r, const Json& v) { return r.link(v); });
}

Result<nlohmann::json, DecodingError> parseJson(std::string_view text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_discarded()) return value;
    // Parse again with exceptions on, only to get the parser's description of the fault.
    try {
        const nlohmann::json unused = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string description = e.what();
        if (auto end = description.find("] ");
            description.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
            description.erase(0, end + 2);
        return DecodingError::invalidData({}, "The data isn't valid JSON: " + description);
    }
    return DecodingError::invalidData({}, "The data isn't valid JSON.");
}

}  // namespace nimbril
