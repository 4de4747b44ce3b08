#include "cli/mcp_schema.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace nimbril::vesk {
namespace {

using Problem = std::optional<std::string>;

std::string describe(const std::string& path) {
    return path.empty() ? std::string("the arguments") : "\"" + path + "\"";
}

std::string child(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

bool hasType(const OrderedJson& value, const std::string& type) {
    if (type == "null") return value.is_null();
    if (type == "boolean") return value.is_boolean();
    if (type == "string") return value.is_string();
    if (type == "array") return value.is_array();
    if (type == "object") return value.is_object();
    if (type == "number") return value.is_number();
    if (type == "integer") {
        if (value.is_number_integer()) return true;
        // JSON Schema counts 5.0 as an integer.
        if (value.is_number_float()) {
            const double number = value.get<double>();
            return std::isfinite(number) && std::floor(number) == number;
        }
    }
    return false;
}

std::string typeWords(const std::string& type) {
    if (type == "null") return "null";
    if (type == "boolean") return "a boolean";
    if (type == "string") return "a string";
    if (type == "array") return "an array";
    if (type == "object") return "an object";
    if (type == "number") return "a number";
    if (type == "integer") return "an integer";
    return type;
}

Problem checkType(const OrderedJson& schema, const OrderedJson& value, const std::string& path) {
    const auto type = schema.find("type");
    if (type == schema.end()) return std::nullopt;
    std::vector<std::string> names;
    if (type->is_string()) {
        names.push_back(type->get<std::string>());
    } else if (type->is_array()) {
        for (const auto& name : *type) names.push_back(name.get<std::string>());
    }
    std::string words;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (hasType(value, names[i])) return std::nullopt;
        if (i > 0) words += i + 1 == names.size() ? " or " : ", ";
        words += typeWords(names[i]);
    }
    return describe(path) + " must be " + words;
}

std::size_t codePoints(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char byte : text) {
        if ((byte & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string plural(std::uint64_t count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string numberText(const OrderedJson& bound) { return bound.dump(); }

Problem checkValue(const OrderedJson& schema, OrderedJson& value, const std::string& path);

Problem checkObject(const OrderedJson& schema, OrderedJson& value, const std::string& path) {
    static const OrderedJson kNoProperties = OrderedJson::object();
    const auto propertiesIt = schema.find("properties");
    const OrderedJson& properties = propertiesIt != schema.end() ? *propertiesIt : kNoProperties;
    const auto additional = schema.find("additionalProperties");
    if (additional != schema.end() && additional->is_boolean() && !additional->get<bool>()) {
        for (const auto& item : value.items()) {
            if (!properties.contains(item.key())) {
                return "unknown property \"" + child(path, item.key()) + "\"";
            }
        }
    }
    if (const auto required = schema.find("required"); required != schema.end()) {
        for (const auto& name : *required) {
            if (!value.contains(name.get<std::string>())) {
                return describe(child(path, name.get<std::string>())) + " is required";
            }
        }
    }
    for (const auto& property : properties.items()) {
        const auto found = value.find(property.key());
        if (found != value.end()) {
            if (auto problem = checkValue(property.value(), *found, child(path, property.key()))) return problem;
        } else if (const auto fallback = property.value().find("default"); fallback != property.value().end()) {
            value[property.key()] = *fallback;
        }
    }
    return std::nullopt;
}

Problem checkArray(const OrderedJson& schema, OrderedJson& value, const std::string& path) {
    const auto size = static_cast<std::uint64_t>(value.size());
    if (const auto least = schema.find("minItems"); least != schema.end() && size < least->get<std::uint64_t>()) {
        return describe(path) + " must have at least " + plural(least->get<std::uint64_t>(), "item");
    }
    if (const auto most = schema.find("maxItems"); most != schema.end() && size > most->get<std::uint64_t>()) {
        return describe(path) + " must have at most " + plural(most->get<std::uint64_t>(), "item");
    }
    if (const auto items = schema.find("items"); items != schema.end()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto problem = checkValue(*items, value[i], path + "[" + std::to_string(i) + "]")) return problem;
        }
    }
    return std::nullopt;
}

Problem checkString(const OrderedJson& schema, const OrderedJson& value, const std::string& path) {
    const std::size_t length = codePoints(value.get_ref<const std::string&>());
    if (const auto least = schema.find("minLength"); least != schema.end() && length < least->get<std::uint64_t>()) {
        return describe(path) + " must have at least " + plural(least->get<std::uint64_t>(), "character");
    }
    if (const auto most = schema.find("maxLength"); most != schema.end() && length > most->get<std::uint64_t>()) {
        return describe(path) + " must have at most " + plural(most->get<std::uint64_t>(), "character");
    }
    return std::nullopt;
}

Problem checkNumber(const OrderedJson& schema, const OrderedJson& value, const std::string& path) {
    const double number = value.get<double>();
    if (const auto least = schema.find("minimum"); least != schema.end() && number < least->get<double>()) {
        return describe(path) + " must be at least " + numberText(*least);
    }
    if (const auto most = schema.find("maximum"); most != schema.end() && number > most->get<double>()) {
        return describe(path) + " must be at most " + numberText(*most);
    }
    return std::nullopt;
}

Problem checkEnum(const OrderedJson& schema, const OrderedJson& value, const std::string& path) {
    const auto choices = schema.find("enum");
    if (choices == schema.end()) return std::nullopt;
    std::string words;
    for (const auto& choice : *choices) {
        if (choice == value) return std::nullopt;
        if (!words.empty()) words += ", ";
        words += choice.dump();
    }
    return describe(path) + " must be one of " + words;
}

Problem checkValue(const OrderedJson& schema, OrderedJson& value, const std::string& path) {
    if (auto problem = checkType(schema, value, path)) return problem;
    if (auto problem = checkEnum(schema, value, path)) return problem;
    if (value.is_object()) return checkObject(schema, value, path);
    if (value.is_array()) return checkArray(schema, value, path);
    if (value.is_string()) return checkString(schema, value, path);
    if (value.is_number()) return checkNumber(schema, value, path);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkAgainstSchema(const OrderedJson& schema, OrderedJson& value) {
    OrderedJson filled = value;
    if (auto problem = checkValue(schema, filled, "")) return problem;
    value = std::move(filled);
    return std::nullopt;
}

}  // namespace nimbril::vesk
