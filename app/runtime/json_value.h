#pragma once

#include <nlohmann/json_fwd.hpp>

#include "app/base/json_nesting.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace nimbril {

// One JSON document or fragment of any shape, for places where no fixed record fits: the
// local API's replies and hook bodies, and the extension host's messages. Every number is a
// 64-bit float; objects keep no member order.
class JSONValue {
public:
    using Array = std::vector<JSONValue>;
    using Object = std::map<std::string, JSONValue, std::less<>>;
    enum class Kind { Bool, Number, String, Array, Object, Null };

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(bool value) : m_value(value) {}
    JSONValue(double value) : m_value(value) {}
    JSONValue(int value) : m_value(static_cast<double>(value)) {}
    JSONValue(std::int64_t value) : m_value(static_cast<double>(value)) {}
    JSONValue(const char* value) : m_value(std::string(value)) {}
    JSONValue(std::string value) : m_value(std::move(value)) {}
    JSONValue(std::string_view value) : m_value(std::string(value)) {}
    JSONValue(Array value) : m_value(std::move(value)) {}
    JSONValue(Object value) : m_value(std::move(value)) {}

    // An object from key-value pairs written in code; keys are unique by construction.
    static JSONValue object(std::initializer_list<std::pair<const std::string, JSONValue>> members);

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // The payload when the value is of that kind, else null.
    const bool* boolValue() const { return std::get_if<bool>(&m_value); }
    const double* number() const { return std::get_if<double>(&m_value); }
    const std::string* string() const { return std::get_if<std::string>(&m_value); }
    const Array* array() const { return std::get_if<Array>(&m_value); }
    const Object* object() const { return std::get_if<Object>(&m_value); }
    // A member of an object; null when this is no object or has no such member.
    const JSONValue* find(std::string_view key) const;

    // Numbers compare as floats (NaN equals nothing), strings as Unicode text (canonically
    // equivalent texts are equal), objects as maps, arrays element by element.
    friend bool operator==(const JSONValue& a, const JSONValue& b);

    // Reads one JSON document; none when the text is not JSON (or nests absurdly deep).
    static std::optional<JSONValue> parse(std::string_view text);
    // Converts a parsed document; integers become floats.
    static JSONValue fromJson(const nlohmann::json& json);
    // Integral numbers become integers so they are written without a fraction (3, not 3.0).
    // None when the value holds a NaN or infinite number, which JSON cannot express.
    std::optional<nlohmann::json> toJson() const;
    // Compact JSON text; none for a NaN or infinite number.
    std::optional<std::string> serialized() const;

private:
    // Alternatives in the order of Kind.
    std::variant<bool, double, std::string, Array, Object, std::monostate> m_value{std::monostate{}};
};

}  // namespace nimbril
