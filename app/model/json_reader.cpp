#include "app/model/json_reader.h"

#include <cmath>

#include "app/model/url_reference.h"
#include "app/model/vesk_date.h"

namespace nimbril {

namespace {

std::string numberText(const nlohmann::json& value) { return value.dump(); }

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
    if (!isUrlReference(sent)) failData("Invalid URL " + sent);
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
