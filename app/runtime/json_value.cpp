#include "app/runtime/json_value.h"

#include "app/model/unicode_text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace nimbril {
JSONValue JSONValue::object(std::initializer_list<std::pair<const std::string, JSONValue>> members) {
    return JSONValue(Object(members.begin(), members.end()));
}

const JSONValue* JSONValue::find(std::string_view key) const {
    const Object* members = object();
    if (!members) return nullptr;
    auto it = members->find(key);
    return it == members->end() ? nullptr : &it->second;
}

bool operator==(const JSONValue& a, const JSONValue& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case JSONValue::Kind::Bool:
            return *a.boolValue() == *b.boolValue();
        case JSONValue::Kind::Number:
            return *a.number() == *b.number();
        case JSONValue::Kind::String:
            return sameText(*a.string(), *b.string());
        case JSONValue::Kind::Array:
            return *a.array() == *b.array();
        case JSONValue::Kind::Object:
            return *a.object() == *b.object();
        case JSONValue::Kind::Null:
            return true;
    }
    return false;
}

std::optional<JSONValue> JSONValue::parse(std::string_view text) {
    if (!jsonNestingWithinLimit(text)) return std::nullopt;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::nullopt;
    return fromJson(json);
}

JSONValue JSONValue::fromJson(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return JSONValue(json.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return JSONValue(static_cast<double>(json.get<std::int64_t>()));
        case nlohmann::json::value_t::number_unsigned:
            return JSONValue(static_cast<double>(json.get<std::uint64_t>()));
        case nlohmann::json::value_t::number_float:
            return JSONValue(json.get<double>());
        case nlohmann::json::value_t::string:
            return JSONValue(json.get_ref<const std::string&>());
        case nlohmann::json::value_t::array: {
            Array elements;
            elements.reserve(json.size());
            for (const auto& element : json) elements.push_back(fromJson(element));
            return JSONValue(std::move(elements));
        }
        case nlohmann::json::value_t::object: {
            Object members;
            for (const auto& [key, member] : json.items()) members.insert_or_assign(key, fromJson(member));
            return JSONValue(std::move(members));
        }
        default:
            return JSONValue();
    }
}

std::optional<nlohmann::json> JSONValue::toJson() const {
    switch (kind()) {
        case Kind::Bool:
            return nlohmann::json(*boolValue());
        case Kind::Number: {
            double value = *number();
            if (!std::isfinite(value)) return std::nullopt;
            // 2^63 itself is not an int64; everything integral below it is written as an integer.
            constexpr double kInt64Bound = 9223372036854775808.0;
            if (value == std::trunc(value) && value >= -kInt64Bound && value < kInt64Bound &&
                !(value == 0 && std::signbit(value)))
                return nlohmann::json(static_cast<std::int64_t>(value));
            return nlohmann::json(value);
        }
        case Kind::String:
            return nlohmann::json(*string());
        case Kind::Array: {
            nlohmann::json out = nlohmann::json::array();
            for (const JSONValue& element : *array()) {
                auto converted = element.toJson();
                if (!converted) return std::nullopt;
                out.push_back(std::move(*converted));
            }
            return out;
        }
        case Kind::Object: {
            nlohmann::json out = nlohmann::json::object();
            for (const auto& [key, member] : *object()) {
                auto converted = member.toJson();
                if (!converted) return std::nullopt;
                out[key] = std::move(*converted);
            }
            return out;
        }
        case Kind::Null:
            return nlohmann::json(nullptr);
    }
    return std::nullopt;
}

std::optional<std::string> JSONValue::serialized() const {
    auto json = toJson();
    if (!json) return std::nullopt;
    // Text held here may come from outside; a broken UTF-8 sequence must not make writing throw.
    return json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace nimbril
